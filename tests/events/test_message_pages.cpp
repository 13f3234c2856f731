// Message pages without the window: page marks, the 200-character limit,
// typing and pasting, and the placeholders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/message_pages.h"
#include "state/game_state.h"
#include "state/user_variables.h"

namespace mv {
namespace {

// Answers every placeholder with "?", so a test whose text has no "#(" never reads the game.
std::string NoValue(std::string_view) { return "?"; }

// Types a whole message: the box's text each time a page waits or the text
// ends, turning the page as the Space key does.
std::vector<std::string> TypedPages(const std::string& text, const PlaceholderLookup& lookup = NoValue) {
    MessageState m;
    MessagePager pager(lookup);
    pager.Start(m, text);
    std::vector<std::string> pages;
    std::string shown;
    // The cap of 10000 ticks turns a pager that never reports the end into a failed test rather
    // than a hang.
    for (int tick = 0; tick < 10000; ++tick) {
        const MessagePager::Step step = pager.Tick(m);
        // A step carries text only when the box changes, so the last text shown is kept until a
        // page is recorded.
        if (step.show) shown = *step.show;
        // stopTimer comes on the tick after the last character, so the page recorded here is the
        // complete final one.
        if (step.stopTimer) {
            pages.push_back(shown);
            return pages;
        }
        // moremsg means a page waits at a mark or at the limit; clearing it and MessageWaiting,
        // then calling NewPage, turns the page as Space does, and the next page starts from an
        // empty box.
        if (m.moremsg) {
            pages.push_back(shown);
            m.MessageWaiting = m.moremsg = false;
            pager.NewPage(m);
            shown.clear();
        }
    }
    ADD_FAILURE() << "the typewriter never reached the end";
    return pages;
}

// Paste returns a whole page in one call; the loop turns pages only while moremsg reports that
// another page follows.
std::vector<std::string> PastedPages(const std::string& text, const PlaceholderLookup& lookup = NoValue) {
    MessageState m;
    MessagePager pager(lookup);
    pager.Start(m, text);
    std::vector<std::string> pages;
    for (;;) {
        pages.push_back(pager.Paste(m).show);
        if (!m.moremsg) return pages;
        m.moremsg = false;
        pager.NewPage(m);
    }
}

// Words(40, "abcd ") gives 200 characters whose 200th is a blank; Words(60, "abcd") gives 240
// characters with no blank at all.
std::string Words(int count, const std::string& word) {
    std::string out;
    for (int i = 0; i < count; ++i) out += word;
    return out;
}

TEST(MessagePages, PagesEndAtMarksAndAtTheFirstBlankPastTwoHundredCharacters) {
    // 40 five-character words: the 200th character is a blank.
    const std::string blankAt200 = Words(40, "abcd ") + "tail";
    // A word runs across the 200th character: the page takes the rest of
    // the word and its blank.
    const std::string across = Words(39, "abcd ") + "longword next";
    const std::string long200 = Words(40, "abcd ");
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> typed;
        std::vector<std::string> pasted;
    };
    // Pages cut at the limit end in "<Next>" when typed but "<NEXT>" when pasted, while pages cut
    // at a mark end in "<Next>" in both. In "word across 200", 39 words fill 195 characters and
    // "longword" runs to 203, so the page keeps the word and its blank before " <Next>", giving
    // two blanks. In "mark past the limit" no blank follows character 200 before the "&", so the
    // page runs on to the mark.
    const std::vector<Case> cases = {
        {"one page", "Hello there", {"Hello there"}, {"Hello there"}},
        {"page mark", "one&two", {"one <Next>", "two"}, {"one <Next>", "two"}},
        {"ends with a mark", "last&", {"last <Next>", ""}, {"last <Next>", ""}},
        {"blank at 200", blankAt200, {long200 + " <Next>", "tail"}, {long200 + " <NEXT>", "tail"}},
        {"word across 200", across,
         {Words(39, "abcd ") + "longword  <Next>", "next"},
         {Words(39, "abcd ") + "longword  <NEXT>", "next"}},
        {"mark past the limit", Words(60, "abcd") + "&more",
         {Words(60, "abcd") + " <Next>", "more"},
         {Words(60, "abcd") + " <Next>", "more"}},
        {"empty text", "", {""}, {""}},
    };
    // Each case must give the same page breaks whether it is typed or pasted.
    for (const Case& c : cases) {
        EXPECT_EQ(TypedPages(c.text), c.typed) << c.name;
        EXPECT_EQ(PastedPages(c.text), c.pasted) << c.name;
    }
}

TEST(MessagePages, TypingPutsOneCharacterATickAndStopsOneTickAfterTheEnd) {
    MessageState m;
    MessagePager pager(NoValue);
    pager.Start(m, "ab");
    EXPECT_FALSE(m.msging);
    EXPECT_EQ(pager.Tick(m).show, "a");
    EXPECT_TRUE(m.msging);
    EXPECT_EQ(pager.Tick(m).show, "ab");
    EXPECT_FALSE(m.MessageWaiting);
    // This extra tick only reports the end: it shows nothing new and sets MessageWaiting, after
    // which Tick no longer asks for the timer to stop.
    const MessagePager::Step end = pager.Tick(m);
    EXPECT_TRUE(end.stopTimer);
    EXPECT_FALSE(end.show);
    EXPECT_TRUE(m.MessageWaiting);
    // A waiting message takes no more ticks.
    EXPECT_FALSE(pager.Tick(m).stopTimer);
}

TEST(MessagePages, PlaceholdersTakeTheFirstNameUpToItsBracket) {
    const PlaceholderLookup lookup = [](std::string_view name) { return "<" + std::string(name) + ">"; };
    struct Case {
        const char* text;
        const char* once;
    };
    // Only the first "#(" that has a closing ")" is replaced. In "##(x)" the leading "#" stays as
    // text, and an unclosed "#(" is left untouched.
    const Case cases[] = {
        {"Gold: #(Player Gold)!", "Gold: <Player Gold>!"},
        {"#(a) and #(b)", "<a> and #(b)"},
        {"no placeholder", "no placeholder"},
        {"open #(never closed", "open #(never closed"},
        {"a # and ( before #(x)", "a # and ( before <x>"},
        {"##(x)", "#<x>"},
        {"#()", "<>"},
    };
    // A single call replaces one placeholder, so "#(b)" survives in the second case.
    for (const Case& c : cases) EXPECT_EQ(ReplaceFirstPlaceholder(c.text, lookup), c.once) << c.text;
    // The page replaces every placeholder before it reaches it.
    EXPECT_EQ(PastedPages("#(a) and #(b)", lookup), std::vector<std::string>{"<a> and <b>"});
}

TEST(MessagePages, PlaceholdersReadTheGameAndCreateUnknownVariables) {
    ResetGame();
    Game().Player.PlayerGold = GameValue::Number(120);
    EXPECT_EQ(PastedPages("You have #(Player Gold) gold, #(Unknown) keys.", GameValueText),
              std::vector<std::string>{"You have 120 gold, 0 keys."});
    // Looking up the unknown name stores it among the user variables with the value "0".
    EXPECT_EQ(FindUserVariable(Game().Player.UserVariables.text(), "Unknown"), "0");
    // Resetting again keeps the 120 gold and the new variable out of later tests.
    ResetGame();
}

TEST(MessagePages, ValuesAreShownAsTheyAreAndNeverSearchedForPlaceholders) {
    // Each placeholder of the written text is looked up once; a value that
    // holds "#(" (a typed answer can) is shown as it stands.
    std::vector<std::string> asked;
    // Records each name asked for, so the test can show that a value containing "#(" is never
    // looked up again.
    const PlaceholderLookup values = [&](std::string_view name) {
        asked.emplace_back(name);
        if (name == "Player Name") return std::string("#(Player Name)x");
        if (name == "Title") return std::string("#(");
        return std::string("Bree");
    };
    const std::string text = "Hi #(Player Name)! #(Title), from #(Town).";
    const std::string shown = "Hi #(Player Name)x! #(, from Bree.";
    EXPECT_EQ(PastedPages(text, values), std::vector<std::string>{shown});
    // Both modes ask for the three names exactly once each, in the order they appear in the text.
    EXPECT_EQ(asked, (std::vector<std::string>{"Player Name", "Title", "Town"}));
    asked.clear();
    EXPECT_EQ(TypedPages(text, values), std::vector<std::string>{shown});
    EXPECT_EQ(asked, (std::vector<std::string>{"Player Name", "Title", "Town"}));
}

TEST(MessagePages, AnAmpersandInAValueIsShownAndOnlyTheAuthorsOwnTurnsThePage) {
    // A player named "Tom & Jerry", a typed answer "R&D".
    const PlaceholderLookup values = [](std::string_view name) {
        if (name == "Player Name") return std::string("Tom & Jerry");
        if (name == "Custom Answer") return std::string("R&D");
        return std::string("&");
    };
    struct Case {
        const char* text;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"Hello #(Player Name)!", {"Hello Tom & Jerry!"}},
        {"You said #(Custom Answer)&Right, #(Player Name)?", {"You said R&D <Next>", "Right, Tom & Jerry?"}},
        {"#(Amp)#(Amp)&#(Custom Answer)", {"&& <Next>", "R&D"}},
    };
    // An "&" that comes from a value is shown as text; only an "&" written in the text itself ends
    // a page, as the third case shows with "&&" from two values followed by a page break.
    for (const Case& c : cases) {
        EXPECT_EQ(PastedPages(c.text, values), c.pages) << c.text;
        EXPECT_EQ(TypedPages(c.text, values), c.pages) << c.text;
    }
}

TEST(MessagePages, EmptyValuesLetTheNextPlaceholderBeReplacedBeforeItIsShown) {
    const PlaceholderLookup values = [](std::string_view name) {
        if (name == "Player Name") return std::string("Ayla");
        return std::string();
    };
    struct Case {
        const char* text;
        const char* shown;
    };
    // An empty value leaves the next placeholder at the front, and it is replaced before any of it
    // is shown, so the box never shows "#(".
    const Case cases[] = {
        {"#(Blank)#(Player Name)!", "Ayla!"},
        {"#(Blank)#(Blank)#(Player Name)!", "Ayla!"},
        {"Hi #(Blank)#(Player Name)#(Blank)#(Blank)", "Hi Ayla"},
        {"#(Blank)#(Blank)", ""},
        {"#(Blank)&#(Player Name)", " <Next>"},  // first page of two
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PastedPages(c.text, values).front(), c.shown) << c.text;
        EXPECT_EQ(TypedPages(c.text, values).front(), c.shown) << c.text;
    }
    // The same holds at the start of a second page: after the break the blank is skipped and
    // "Ayla!" is shown.
    EXPECT_EQ(TypedPages("#(Blank)&#(Blank)#(Player Name)!", values), (std::vector<std::string>{" <Next>", "Ayla!"}));
}

}  // namespace
}  // namespace mv
