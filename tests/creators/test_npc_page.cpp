// The NPC editor page of the creators window with the level editor beside
// it, as Morvane connects them: NPCs created, placed on the map, edited and
// removed, the level's NPC list compared byte for byte; the level editor's
// pile chooser and list reads following the creators' current lists.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "creators/misc_creators.h"
#include "creators/npc_rules.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "formats/content_list_file.h"
#include "formats/event_records.h"
#include "formats/map_file.h"
#include "formats/saved_event_file.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text_box.h"
#include "state/game_state.h"
#include "tests/creators/list_folder.h"
#include "tests/state/game_fixture.h"
#include "tests/support/label_fit.h"
#include "tests/support/list_box.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

// Stored paths start with a backslash under the game folder. Full turns them into absolute paths
// when a file dialog is answered.
const char* kItemFile = "\\config\\item lists\\itemlist.mvc";
const char* kEquipFile = "\\config\\equip lists\\equiplist.mvc";
const char* kEnemyFile = "\\config\\enemy lists\\enemylist.mvc";

class NPCPage : public GameFixture {
protected:
    // guard.bmp has the 144x192 size of an NPC sheet. The equip and item lists give the pile
    // chooser its two entries, "Short Sword-Sword" and "Potion".
    void SetUp() override {
        GameFixture::SetUp();
        MakeListFolders(folder_);
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        WritePicture("\\images\\npcs\\guard.bmp", 144, 192);
        WriteFile(kEquipFile, FormatContentListFile(",Sword:Short Sword:5:20//"));
        WriteFile(kItemFile, FormatContentListFile("\xD7Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1"));
        Content() = {};
        editor_ = std::make_unique<LevelMaker>();
        // The editor is wired to the fixture's game, and EndProgram does nothing, so no editor
        // action can end the test process.
        editor_->game = main_.get();
        editor_->EndProgram = [] {};
        editor_->Form_Load();
        editor_->show();
        window_ = std::make_unique<MiscCreators>();
        window_->Form_Load();
        // openPage answers only for the NPC page and returns false for any other page. The
        // editor's NPC menu entries therefore reach this window.
        ConnectEditorHooks();
        Creators().window = [this] { return static_cast<QWidget*>(window_.get()); };
        Creators().openPage = [this](CreatorsPage page) {
            if (page != CreatorsPage::NPCs) return false;
            window_->OpenPage(CreatorPage::NPCs);
            return true;
        };
    }
    void TearDown() override {
        // The hooks are cleared before the window is destroyed, because their lambdas hand out
        // window_.
        Creators() = CreatorsHooks{};
        window_.reset();
        editor_.reset();
        Content() = {};
        GameFixture::TearDown();
    }
    void Settle() {
        // The page animates on a virtual clock, so it is stepped 1 unit at a time, at most 100
        // times. The assert fails the test if the animation never settles.
        for (int i = 0; i < 100 && window_->Animating(); ++i) platform::AdvanceVirtualClock(1);
        ASSERT_FALSE(window_->Animating());
    }
    void ClickMap(int cx, int cy) {
        // Map cells are 360 units apart, and the 100 lands inside the cell: cell (5, 6) is pressed
        // at (1900, 2260).
        editor_->showlevel_MouseDown(cx * 360 + 100, cy * 360 + 100);
        editor_->showlevel_MouseUp();
    }
    std::string Full(const std::string& stored) const { return platform::FullPathText(UnderFolder(folder_, stored)); }
    std::string& NPCs() { return editor_->state.level.LevelNPCs; }

    std::unique_ptr<LevelMaker> editor_;
    std::unique_ptr<MiscCreators> window_;
};

TEST_F(NPCPage, CreatedPlacedEditedAndRemovedByteForByte) {
    LevelMaker& e = *editor_;
    MiscCreators& w = *window_;
    // Opening the NPC page sets setting on the editor. That flag blocks the other tools until the
    // page closes.
    e.mnuEditNPCs_Click();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.NPCFrame->isVisible());
    EXPECT_TRUE(e.setting);

    // Create, with the picture browsed, two events and the cell picked on the map.
    w.cmdNPCs_Click(0);
    Settle();
    EXPECT_FALSE(w.lstNPCs->isEnabled());
    EXPECT_EQ(w.lblNPCCoord->text(), QStringLiteral("0, 0"));
    SetBoxText(w.txtNPC[0], "Guard");
    dialogs_->AnswerOpen(Full("\\images\\npcs\\guard.bmp"));
    // The dialog answers with a full path, but the box shows the stored form under the game
    // folder.
    w.cmdNPCs_Click(7);
    EXPECT_EQ(platform::ToWin1252(w.txtNPC[1]->text()), "\\images\\npcs\\guard.bmp");
    WriteFile("\\events\\talk.mve", "x");
    WriteFile("\\events\\gate.mve", "x");
    dialogs_->AnswerOpen(Full("\\events\\talk.mve")).AnswerOpen(Full("\\events\\gate.mve"));
    // Each event browse appends to the box, joined with ", ".
    w.cmdNPCs_Click(8);
    w.cmdNPCs_Click(8);
    EXPECT_EQ(platform::ToWin1252(w.txtNPC[2]->text()), "\\events\\talk.mve, \\events\\gate.mve");
    // Picking on the map hides the page until a map cell is clicked.
    w.cmdNPCs_Click(6);
    EXPECT_FALSE(w.isVisible());
    ClickMap(5, 6);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.lstNPCs->isEnabled());  // the editing area as it was
    EXPECT_EQ(platform::ToWin1252(w.txtNPC[0]->text()), "Guard");
    EXPECT_EQ(w.lblNPCCoord->text(), QStringLiteral("5, 6"));
    w.chkNPC[kNPCFollows]->setChecked(true);
    w.chkNPC[kNPCWanders]->setChecked(true);  // Wanders takes over from following
    EXPECT_FALSE(w.chkNPC[kNPCFollows]->isChecked());
    SetBoxText(w.txtNPC[4], "7");
    // The box does not keep the 7; it shows 1 instead.
    EXPECT_EQ(platform::ToWin1252(w.txtNPC[4]->text()), "1");
    e.LChanged = false;
    // Done writes the record into the level and marks the level changed. It also clears the
    // editing boxes and the map's NPC marker.
    w.cmdNPCs_Click(4);
    Settle();
    const std::string guard =
        "\x83Guard:\\images\\npcs\\guard.bmp:\\events\\talk.mve, \\events\\gate.mve:False:True:5;6:0:1:1:0:0:0:0:1";
    EXPECT_EQ(NPCs(), guard);
    EXPECT_TRUE(e.LChanged);
    EXPECT_EQ(ListLines(w.lstNPCs), std::vector<std::string>{"Guard (5, 6)"});
    EXPECT_TRUE(w.lstNPCs->isEnabled());
    EXPECT_EQ(platform::ToWin1252(w.txtNPC[0]->text()), "");
    EXPECT_TRUE(e.state.pick.NPCLocation.empty());

    // A name that splits the record is refused and changes nothing.
    w.cmdNPCs_Click(0);
    Settle();
    SetBoxText(w.txtNPC[0], "Cat:Black");
    // The refusal is shown as a message, which is answered so the test can go on.
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmdNPCs_Click(4);
    EXPECT_EQ(dialogs_->shown().back().text,
              "You can't use the character : in the NPC's name: it splits the NPC's record!");
    EXPECT_EQ(NPCs(), guard);
    // Button 5 cancels the new NPC, which unlocks the list for the edit below.
    w.cmdNPCs_Click(5);
    Settle();

    // Edit: the page filled from the record; a direct paste locks the movement boxes.
    SelectLine(w.lstNPCs, "Guard (5, 6)");
    // Button 1 fills the page from the selected record, including the event paths and checkboxes
    // typed earlier.
    w.cmdNPCs_Click(1);
    Settle();
    EXPECT_EQ(platform::ToWin1252(w.txtNPC[2]->text()), "\\events\\talk.mve, \\events\\gate.mve");
    EXPECT_TRUE(w.chkNPC[kNPCWanders]->isChecked());
    EXPECT_EQ(w.lblNPCCoord->text(), QStringLiteral("5, 6"));
    w.opPaste[0]->setChecked(true);
    EXPECT_FALSE(w.chkNPC[kNPCWanders]->isEnabled());
    SetBoxText(w.txtNPC[3], "4");  // the sheet has rows 0 to 3
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmdNPCs_Click(4);
    EXPECT_EQ(dialogs_->shown().back().text, "The sprite row must be a whole number from 0 to 3!");
    SetBoxText(w.txtNPC[3], "3");
    w.cmdNPCs_Click(4);
    Settle();
    const std::string edited =
        "\x83Guard:\\images\\npcs\\guard.bmp:\\events\\talk.mve, \\events\\gate.mve:True:False:5;6:3:1:1:0:0:0:0:1";
    EXPECT_EQ(NPCs(), edited);

    // Remove with nothing selected changes nothing; with the line selected it goes.
    w.lstNPCs->clearSelection();
    // Button 2 removes only the selected line, so with nothing selected both the level text and
    // the list stay as they were.
    w.cmdNPCs_Click(2);
    EXPECT_EQ(NPCs(), edited);
    SelectLine(w.lstNPCs, "Guard (5, 6)");
    w.cmdNPCs_Click(2);
    EXPECT_EQ(NPCs(), "");
    EXPECT_EQ(w.lstNPCs->count(), 0);

    // Button 3 closes the page and frees the editor for its other tools.
    w.cmdNPCs_Click(3);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(e.setting);
}

// How the game looks an NPC's Event Path up: by the names of the level's
// Call Activation events, else as saved event files.
TEST_F(NPCPage, AnEventPathTheGameCannotCallFromAnNPCIsTold) {
    std::string events;
    // The level's events are built as the level stores them, with kEventSeparator before each
    // record. Only two of them are Call Activation events.
    for (const auto& [name, trigger] : std::vector<std::pair<std::string, EventTrigger>>{
             {"Toadpond", EventTrigger::Tile(3, 4)},
             {"Welcome", EventTrigger::PlayerEnters()},
             {"Talk", EventTrigger::CallActivation()},
             {" Spaced ", EventTrigger::CallActivation()}})
        events += kEventSeparator + EventRecord{name, trigger, {}, ""}.Build();
    WriteFile("\\events\\gate.mve", FormatSavedEventFile(EventRecord{"Gate", EventTrigger::Tile(1, 1), {}, ""}));
    WriteFile("\\events\\empty.mve", "");
    struct Case {
        std::string path;
        std::string told;  // a part of the notice; empty: nothing to tell
    };
    // Names are trimmed and matched case-sensitively, so " Spaced " matches "Spaced" but "talk"
    // does not match "Talk". A listed event file is accepted whatever its trigger, but an empty
    // file is reported.
    const Case cases[] = {
        {"", ""},
        {"Talk", ""},
        {" Talk , \\events\\gate.mve", ""},
        {"Spaced", ""},
        {"Toadpond", "\"Toadpond\" is a \"Player Touchs Tile\" event, which an NPC cannot call"},
        {"Talk, Welcome", "\"Welcome\" is a \"Player Enters\" event"},
        {"talk", "\"talk\" is no \"Call Activation\" event of this level and no event file"},
        {"\\events\\ghost.mve", "The path: \\events\\ghost.mve is missing!"},
        {"\\events\\empty.mve", "event file \"\\events\\empty.mve\" holds no event"},
    };
    for (const Case& c : cases) {
        const auto notice = NPCEventsNotice(events, c.path);
        // The path is printed on failure because every case runs in one loop.
        EXPECT_EQ(notice.has_value(), !c.told.empty()) << c.path;
        if (notice) {
            EXPECT_NE(notice->find(c.told), std::string::npos) << *notice;
            // Every notice also carries the general advice, whichever entry failed.
            EXPECT_NE(notice->find("An NPC needs the name of one of the level's \"Call Activation\" events"),
                      std::string::npos);
        }
    }

    // On the page: Done keeps the NPC as made and tells the author.
    editor_->state.level.LevelEvents = events;
    MiscCreators& w = *window_;
    editor_->mnuEditNPCs_Click();
    // No map cell is picked, so the NPC keeps the starting 0, 0.
    w.cmdNPCs_Click(0);
    Settle();
    SetBoxText(w.txtNPC[0], "Frog");
    SetBoxText(w.txtNPC[2], "Toadpond");
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmdNPCs_Click(4);
    Settle();
    ASSERT_FALSE(dialogs_->shown().empty());
    // The notice on the page is the same text NPCEventsNotice gives, and the NPC is still added.
    EXPECT_EQ(dialogs_->shown().back().text, NPCEventsNotice(events, "Toadpond").value_or(""));
    EXPECT_EQ(ListLines(w.lstNPCs), std::vector<std::string>{"Frog (0, 0)"});
}

// ";" separates the coordinates and "," separates the event paths in a record, so a browsed name
// holding either is refused.
TEST_F(NPCPage, ABrowsedFileNameTheNPCRecordCannotHoldIsRefused) {
    LevelMaker& e = *editor_;
    MiscCreators& w = *window_;
    WritePicture("\\images\\npcs\\old;guard.bmp", 144, 192);
    WriteFile("\\events\\talk,long.mve", "x");
    e.mnuEditNPCs_Click();
    w.cmdNPCs_Click(0);
    Settle();
    dialogs_->AnswerOpen(Full("\\images\\npcs\\old;guard.bmp")).AnswerMessage(DialogAnswer::Ok);
    w.cmdNPCs_Click(7);
    EXPECT_EQ(dialogs_->shown().back().text, "The Image Path box cannot hold the character \";\"!");
    // After the refusal the box stays empty; the refused path is not copied into it.
    EXPECT_EQ(platform::ToWin1252(w.txtNPC[1]->text()), "");
    dialogs_->AnswerOpen(Full("\\events\\talk,long.mve")).AnswerMessage(DialogAnswer::Ok);
    w.cmdNPCs_Click(8);
    EXPECT_EQ(dialogs_->shown().back().text, "The Event Path box cannot hold the character \",\"!");
    EXPECT_EQ(platform::ToWin1252(w.txtNPC[2]->text()), "");
}

TEST_F(NPCPage, TheInsertMenuPlacesAnNPCThatTheSavedMapCarries) {
    LevelMaker& e = *editor_;
    MiscCreators& w = *window_;
    // A start tile is placed first, apparently so the level can be saved later in this test.
    e.ctile_Click(0);
    ClickMap(1, 1);  // the default start
    // The Insert menu's NPC entry waits for a map click, and that click opens the page with the
    // clicked cell.
    e.mnuInsertNPC_Click();
    ClickMap(7, 3);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.NPCFrame->isVisible());
    Settle();
    EXPECT_FALSE(w.lstNPCs->isEnabled());
    EXPECT_EQ(w.lblNPCCoord->text(), QStringLiteral("7, 3"));
    SetBoxText(w.txtNPC[0], "Wanderer");
    // Typed directly instead of browsed, the path goes into the record as written.
    SetBoxText(w.txtNPC[1], "\\images\\npcs\\guard.bmp");
    w.chkNPC[kNPCWanders]->setChecked(true);
    w.chkNPC[kNPCAnimated]->setChecked(true);
    w.cmdNPCs_Click(4);
    Settle();
    w.cmdNPCs_Click(3);
    EXPECT_FALSE(e.setting);

    // While another tool is open the NPC entries do nothing.
    e.mnuEditWarps_Click();
    e.mnuEditNPCs_Click();
    EXPECT_FALSE(w.isVisible());
    e.mnuEditWarps_Click();

    // The maps folder is created so that the answered save path exists.
    std::filesystem::create_directories(folder_ / "maps");
    dialogs_->AnswerSave(Full("\\maps\\made.mvm"));
    e.mnuMapSaveAs_Click();
    std::string error;
    const std::optional<MapFile> map = ReadMapFile(folder_ / "maps/made.mvm", &error);
    ASSERT_TRUE(map) << error;
    ASSERT_EQ(map->npcs.size(), 1u);
    // The saved record differs from the first test's record mainly in the coordinates, the empty
    // event path, and the second-to-last field, which is 1 here and 0 there.
    EXPECT_EQ(map->npcs[0].Build(), "Wanderer:\\images\\npcs\\guard.bmp::False:True:7;3:0:1:1:0:0:0:1:1");

    // A new level empties the page's list.
    window_->RedrawNPCS();
    EXPECT_EQ(window_->lstNPCs->count(), 1);
    // Yes answers the new-map prompt, and cmdokms confirms the new level, which empties the page's
    // list.
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    e.mnuMapNew_Click();
    e.cmdokms_Click();
    EXPECT_EQ(window_->lstNPCs->count(), 0);
}

TEST_F(NPCPage, TheCloseBoxLeavesTheEditorFreeAsCloseDoes) {
    editor_->mnuEditNPCs_Click();
    ASSERT_TRUE(editor_->setting);
    // Closing the window through its close box must clear setting just as button 3 does; otherwise
    // the editor's tools would stay blocked.
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(editor_->setting);
    editor_->mnuEditNPCs_Click();  // and the page opens again
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(NPCPage, EveryLabelShowsItsWholeText) {
    MiscCreators& w = *window_;
    // A long name and three-digit coordinates test the widest label texts.
    NPCs() = "\x83The Old Lighthouse Keeper:\\images\\npcs\\guard.bmp::False:True:199;199:0:1:0:0:0:0:1";
    w.show();
    w.OpenPage(CreatorPage::NPCs);
    EXPECT_EQ(LabelsCutOff(w), std::vector<std::string>{});
    w.cmdNPCs_Click(0);
    Settle();
    EXPECT_EQ(LabelsCutOff(w), std::vector<std::string>{});
    w.lblNPCCoord->setText(QStringLiteral("199, 199"));
    EXPECT_EQ(LabelsCutOff(w), std::vector<std::string>{});
}

TEST_F(NPCPage, ThePileChooserIsFilledAnewFromTheCreatorsCurrentLists) {
    LevelMaker& e = *editor_;
    MiscCreators& w = *window_;
    // lstNP[1] is the chooser of entries that can be added to the pile, and lstNP[0] is the pile
    // itself.
    platform::EntryList* choices = e.tools.lstNP[1];
    const std::vector<std::string> both = {"Short Sword-Sword", "Potion"};
    e.mnuInsertGI_Click();
    ClickMap(2, 2);
    ASSERT_FALSE(e.tools.NPFrame->isHidden());
    // Equipment is listed as name-type, and items by name alone.
    EXPECT_EQ(ListLines(choices), both);

    // Reading the lists again while the panel is open rebuilds the chooser:
    // each entry once.
    for (int n = 0; n < 4; ++n) w.UpdateLists(n);
    // Reading list 3 twice more must still leave each entry once, and it must match PileChoices.
    w.UpdateLists(3);
    EXPECT_EQ(ListLines(choices), both);
    EXPECT_EQ(ListLines(choices), w.PileChoices());

    // Another item list made current: the chooser and the pile's add follow it.
    WriteFile("\\config\\item lists\\other.mvc", FormatContentListFile("\xD7" "Bread\xD6" "2\xD6\xD6\xD6" "1\xD6" "1"));
    w.LItemPath = "\\config\\item lists\\other.mvc";
    // After LItemPath changes, rereading list 3 replaces Potion with Bread, so list 3 is the item
    // list.
    w.UpdateLists(3);
    EXPECT_EQ(ListLines(choices), (std::vector<std::string>{"Short Sword-Sword", "Bread"}));
    SelectLine(choices, "Bread");
    // Moving the selection adds exactly one entry to the pile.
    e.cmdMoveNP_Click(0);
    EXPECT_EQ(ListLines(e.tools.lstNP[0]).size(), 1u);
    e.cmdGIs_Click(4);
    e.cmdGIs_Click(2);

    // The level enemies are picked from the creators' current enemy list.
    WriteFile(kEnemyFile, FormatContentListFile("\\Rat:Warrior:1,,"));
    WriteFile("\\config\\enemy lists\\other.mvc", FormatContentListFile("\\Orc:Mage:5,,"));
    w.LEnPath = "\\config\\enemy lists\\other.mvc";
    // The enemy list is read when the Enemy Levels tool opens, from LEnPath rather than the
    // default file. A second click closes the tool.
    e.mnuEditEnemyLevels_Click();
    EXPECT_EQ(ListLines(e.tools.minienlist), std::vector<std::string>{"Orc-Mage"});
    e.mnuEditEnemyLevels_Click();

    // The file editor's save has the creators read their lists again.
    e.mnuToolFile_Click();
    dialogs_->AnswerOpen(Full("\\config\\item lists\\other.mvc"));
    e.cmdloadcont_Click();
    QString text = e.tools.txtfilecontents->toPlainText();
    ASSERT_TRUE(text.contains(QStringLiteral("Bread")));
    e.tools.txtfilecontents->setPlainText(text.replace(QStringLiteral("Bread"), QStringLiteral("Cake")));
    // Saving in the file editor has the creators reread their lists, so both the chooser and the
    // creators' item list show Cake in place of Bread.
    e.cmdsavcont_Click();
    e.OpenPileEditor();
    EXPECT_EQ(ListLines(choices), (std::vector<std::string>{"Short Sword-Sword", "Cake"}));
    EXPECT_EQ(ListLines(w.lstCItems), std::vector<std::string>{"Cake"});
}

}  // namespace
}  // namespace mv::test
