// The help window's topics and texts, and the About window.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "state/about_window.h"
#include "state/help_topics.h"
#include "state/help_window.h"
#include "tests/support/label_fit.h"
#include "tests/support/typing.h"

namespace mv {
namespace {

// Counts paragraphs as the number of "\r\n" breaks plus one, so text without a break counts 1 and
// so does an empty string. The search resumes two bytes past each break, so "a\r\n\r\nb" finds
// breaks at 1 and 3 and counts 3, which means a blank line counts as a paragraph of its own.
std::size_t Paragraphs(const std::string& text) {
    std::size_t count = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
    return count;
}

// Checks each topic's name in list order, its paragraph count through Paragraphs, and that each
// listed sentence appears somewhere in its text as an exact substring.
TEST(HelpTopics, TwelveTopicsInOrderWithTheirParagraphsAndKeySentences) {
    struct Case {
        const char* topic;
        std::size_t paragraphs;  // lines, for the topics with headed sections
        std::vector<const char*> sentences;
    };
    // The cases are indexed in step with HelpTopics(), so their order must match the topic list.
    // Moving a topic means moving its case too.
    const Case cases[] = {
        {"Limitations", 2,
         {"Every map is limited to 200 tiles in width and 200 tiles in height in its dimensions",
          "Undo Last Map Change refers ONLY TO TILES!!", "It will save the last 500 changes you made to your tiles"}},
        {"Tilesets", 2, {"\"default.mvt\"", "\"File>Tilesets\""}},
        {"Messages (Tile/Enters)", 1, {"when he enters the level"}},
        {"Warps (Tile/Screen)", 5,
         {"The player will be landed on the same coords in the following level, but at the opposite end of the "
          "map than where he/she stepped into."}},
        {"NPCs/Images", 8,
         {"NPCs:", "Images:", "NPCs are only impassable at their BASE",
          "You may only Hide Manip. NPCs, Directly Pasted NPCs will be forever impassable at their base!"}},
        {"Ground Items", 2, {"skills must be learned"}},
        {"Player Start Location", 2, {"\"SL\""}},
        {"Level Events", 7,
         {"DO NOT HAVE TWO OR MORE MOVABLE NPCs WITH THE SAME ROOT NAME!!", "will be multiplied by 48",
          "\"Custom Answer\"",
          "Any time you assign a value to 'Custom Answer' your event actions will continue, otherwise a "
          "different event will be triggered!"}},
        {"Special Rules", 5,
         {"Player Name, Player Race, Player Level, Player Strength, Player Defence, Player Speed, Player "
          "Agility, Player SpellPower, Player Gold, Player HP/MP, Player Max HP/MP, Player "
          "Weapon/Armour/Helmet/Shield/Boots/Gloves Name/Power/Durability/Max Durability/Path, Night/Day, Days "
          "Passed, Current Level",
          "\"&Player Name\"", "\"&Read1\""}},
        {"Player Inventory", 8,
         {"Equipment:", "Skills:", "Items:", "If you both have the same class the first to strike is a random choice.",
          "A skill can only be learned ONCE", "\"Combat Compatible?\""}},
        {"Found a Bug?", 1, {"what you were doing when it happened"}},
        {"File Editor!", 1,
         {"never ever use the enter key unless within a message area", "\"\xDC\", \"\x83\" and \"\xA3\""}},
    };
    const auto& topics = HelpTopics();
    for (std::size_t i = 0; i < kHelpTopicCount; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(topics[i].topic, c.topic);
        // Streaming the topic name marks which entry failed, because the loop index alone would
        // not show it.
        EXPECT_EQ(Paragraphs(topics[i].text), c.paragraphs) << c.topic;
        for (const char* sentence : c.sentences)
            EXPECT_NE(topics[i].text.find(sentence), std::string::npos) << c.topic << ": " << sentence;
    }
}

// The window is shown so that focus and activation can be tested, since a hidden widget cannot
// take focus.
TEST(HelpWindow, ChosenTopicShowsItsTextAndSurvivesClosing) {
    Help help;
    help.show();
    EXPECT_EQ(test::LabelsCutOff(help), std::vector<std::string>{});
    EXPECT_EQ(help.windowTitle(), "Morvane Help");
    ASSERT_EQ(help.lstTopics->count(), static_cast<int>(kHelpTopicCount));
    // Row 10 is checked by its text to tie the list widget's order to the same order the cases
    // above use.
    EXPECT_EQ(help.lstTopics->item(10)->text(), "Found a Bug?");
    // Activated, the window gives its list the focus, which marks the first
    // topic: no topic is chosen by that.
    help.activateWindow();
    // Activation is asked for both through the window and through QApplication, and the assert
    // confirms the list holds the focus before any click. Without it, the Key_Down below could go
    // to another widget.
    QApplication::setActiveWindow(&help);
    ASSERT_EQ(QApplication::focusWidget(), help.lstTopics);
    // Focus alone marks a row but does not choose a topic, so the shown text must still be empty
    // here.
    EXPECT_EQ(help.ShownText(), "") << "empty until a topic is chosen";

    // A click on row 3 chooses topic 3. The key press then moves the choice to the next row
    // through the focused list.
    test::ClickLine(help.lstTopics, 3);
    EXPECT_EQ(help.ShownText(), HelpTopics()[3].text);
    test::PressKey(Qt::Key_Down);
    EXPECT_EQ(help.ShownText(), HelpTopics()[4].text);
    // Topic 11 is the one whose expected sentences carry non-ASCII bytes, so this compares those
    // bytes after they pass through the text box.
    test::ClickLine(help.lstTopics, 11);
    EXPECT_EQ(help.ShownText(), HelpTopics()[11].text) << "the separator bytes survive the text box";

    // Closing from the menu only hides the window. When shown again it keeps row 11 and its text
    // rather than starting empty.
    help.mnuClose->trigger();
    EXPECT_FALSE(help.isVisible());
    help.show();
    EXPECT_EQ(help.lstTopics->currentRow(), 11);
    EXPECT_EQ(help.ShownText(), HelpTopics()[11].text);
}

// About::Get must hand back the same object on each call, so a later call sees the state left by
// this test.
TEST(AboutWindow, ShowsNameVersionAndToolsAndHidesOnClose) {
    About& about = About::Get();
    EXPECT_EQ(&About::Get(), &about) << "one instance";
    about.show();
    EXPECT_EQ(test::LabelsCutOff(about), std::vector<std::string>{});
    EXPECT_EQ(about.windowTitle(), "About 'Morvane'");
    EXPECT_EQ(about.lblVersion->text(), "Morvane v0.86");
    EXPECT_EQ(about.lblVersion->toolTip(), "Morvane");
    EXPECT_EQ(about.lblTools->text(), "Morvane Tools");
    EXPECT_EQ(about.lblTools->toolTip(),
              "Level Creator/NPC Creator/Tileset Creator/Negative Maker/Enemy Creator/Item Creator/Skill "
              "Creator/Equipment Creator");
    // The picture's size is fixed at 120 by 73 and is checked apart from the labels.
    EXPECT_EQ(about.Image1->size(), QSize(120, 73));
    about.mnuClose->trigger();
    EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace mv
