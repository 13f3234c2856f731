// The NPC editor's rules without a window: Done's refusals word for word,
// records made, edited and removed byte for byte against the map file's NPC
// record, and the check-box and animation-box rules.
#include <gtest/gtest.h>

#include <functional>

#include "creators/npc_rules.h"

namespace mv {
namespace {

// Baseline entry that passes every rule of Done; each case below changes one field of a fresh
// copy, so any notice can only come from that field. Its six checks {1,1,0,0,0,1} and column "1"
// reappear in the record as ":1:1:0:0:0:1:1" after the sprite row.
NPCEntry Guard() {
    NPCEntry e;
    e.name = "Guard";
    e.image = "\\images\\npcs\\guard.bmp";
    e.events = "\\events\\talk.mve";
    e.location = "3;4";
    e.spriteRow = "2";
    e.checks = {true, true, false, false, false, true};
    e.animationColumn = "1";
    return e;
}

TEST(NPCDone, RefusalsWordForWord) {
    const std::string quote = "You can't use a double quote (\") in the NPC's name: it would break the map file!";
    // Every separator character gets the same wording, differing only in the character shown and
    // the field it sits in.
    auto splits = [](const std::string& c, const std::string& what) {
        return "You can't use the character " + c + " in " + what + ": it splits the NPC's record!";
    };
    const std::string row = "The sprite row must be a whole number from 0 to 3!";
    const std::string column = "The animation column must be 0, 1 or 2!";
    struct Case {
        const char* what;
        std::function<void(NPCEntry&)> change;
        std::string notice;  // empty: accepted
    };
    // The cases show that a name is refused when empty, when it is all digits ("12"), or when its
    // first word is a number once leading blanks are passed (" 7 dwarves"); "0" and "Guard 2"
    // pass. Events may list several paths with commas but no semicolon. The row must be a whole 0
    // to 3 and the column a whole 0 to 2, and an empty box is refused in both.
    const Case cases[] = {
        {"empty name", [](NPCEntry& e) { e.name = ""; }, kNPCNameRefused},
        {"number name", [](NPCEntry& e) { e.name = "12"; }, kNPCNameRefused},
        {"number first", [](NPCEntry& e) { e.name = " 7 dwarves"; }, kNPCNameRefused},
        {"word and number", [](NPCEntry& e) { e.name = "Guard 2"; }, ""},
        {"zero", [](NPCEntry& e) { e.name = "0"; }, ""},
        {"colon in name", [](NPCEntry& e) { e.name = "Sir:Guard"; }, splits(":", "the NPC's name")},
        {"list mark in name", [](NPCEntry& e) { e.name = "Sir\x83Guard"; }, splits("\x83", "the NPC's name")},
        {"quote in name", [](NPCEntry& e) { e.name = "The \"Guard\""; }, quote},
        {"semicolon in name", [](NPCEntry& e) { e.name = "a;b"; }, splits(";", "the NPC's name")},
        {"follower mark in name", [](NPCEntry& e) { e.name = "a\xA3" "b"; }, splits("\xA3", "the NPC's name")},
        {"comma in name", [](NPCEntry& e) { e.name = "Guard, old"; }, splits(",", "the NPC's name")},
        {"colon in image", [](NPCEntry& e) { e.image = "C:\\x.bmp"; }, splits(":", "the image path")},
        {"comma in image", [](NPCEntry& e) { e.image = "\\a,b.bmp"; }, splits(",", "the image path")},
        {"two events", [](NPCEntry& e) { e.events = "\\events\\a.mve, \\events\\b.mve"; }, ""},
        {"semicolon in events", [](NPCEntry& e) { e.events = "\\events\\a;b.mve"; },
         splits(";", "the event path")},
        {"row past the sheet", [](NPCEntry& e) { e.spriteRow = "4"; }, row},
        {"row not whole", [](NPCEntry& e) { e.spriteRow = "1.5"; }, row},
        {"row below 0", [](NPCEntry& e) { e.spriteRow = "-1"; }, row},
        {"row not a number", [](NPCEntry& e) { e.spriteRow = "up"; }, row},
        {"row empty", [](NPCEntry& e) { e.spriteRow = ""; }, row},
        {"last row", [](NPCEntry& e) { e.spriteRow = "3"; }, ""},
        {"column 3", [](NPCEntry& e) { e.animationColumn = "3"; }, column},
        {"column not whole", [](NPCEntry& e) { e.animationColumn = "0.5"; }, column},
        {"column empty", [](NPCEntry& e) { e.animationColumn = ""; }, column},
        {"column 2", [](NPCEntry& e) { e.animationColumn = "2"; }, ""},
    };
    // An existing list holding one record at cell 9;9, so each accepted case also goes through the
    // name and cell checks against another record without clashing.
    const std::string before = "\x83Old:\\o.bmp::True:False:9;9:0:1:0:0:0:0:0";
    for (const Case& c : cases) {
        NPCEntry e = Guard();
        c.change(e);
        // False and an empty line make this a new record rather than an edit of a listed one.
        const NPCCommit done = CommitNPC(before, e, false, "");
        EXPECT_EQ(done.notice, c.notice) << c.what;
        // A refusal also leaves the list empty, so a caller must look at the notice before it uses
        // the list.
        if (!c.notice.empty()) EXPECT_TRUE(done.list.empty()) << c.what;
    }
}

// The last argument is the picture's row count: with 6 rows, row 5 is accepted; with 5 rows, the
// highest allowed row and the notice both become 4. The table above, which passes no count, gets
// the 0 to 3 range.
TEST(NPCDone, APictureWithMoreRowsTakesThem) {
    NPCEntry e = Guard();
    e.spriteRow = "5";
    EXPECT_FALSE(CommitNPC("", e, false, "", 6).refused());
    EXPECT_EQ(CommitNPC("", e, false, "", 5).notice, "The sprite row must be a whole number from 0 to 4!");
}

TEST(NPCDone, CreateEditAndRemoveByteForByte) {
    // Created: "ƒ" and the 14 fields, name and paths trimmed.
    NPCEntry e = Guard();
    // The trailing blank in the name and the leading blank in the image path are both dropped from
    // the record.
    e.name = "Guard ";
    e.image = " \\images\\npcs\\guard.bmp";
    const NPCCommit made = CommitNPC("", e, false, "");
    ASSERT_FALSE(made.refused());
    // Field order as the bytes show: name, image, events, the "False:True" pair for directPaste
    // and its opposite, cell, sprite row 2, the six checks, then animation column 1, which makes
    // 14 fields.
    const std::string guard = "\x83Guard:\\images\\npcs\\guard.bmp:\\events\\talk.mve:False:True:3;4:2:1:1:0:0:0:1:1";
    EXPECT_EQ(made.list, guard);
    const std::vector<NPCRecord> read = ParseNPCList(made.list);
    ASSERT_EQ(read.size(), 1u);
    // Reading a record into an entry and writing it back gives the same record, so an edit that
    // changes nothing rewrites the same bytes.
    EXPECT_EQ(read[0], RecordOf(EntryOf(read[0])));  // Edit fills the page with what Done writes back
    // The list line is the name followed by the cell "3;4" shown as "(3, 4)"; find, edit and
    // remove all key on this text.
    EXPECT_EQ(NPCListLines(made.list), std::vector<std::string>{"Guard (3, 4)"});

    // A second one may share neither name nor cell.
    NPCEntry cat = Guard();
    cat.name = "Cat";
    // Cat is refused because it sits on the Guard's cell 3;4, even though its name is new.
    EXPECT_EQ(CommitNPC(made.list, cat, false, "").notice, kNPCTaken);
    cat.location = "5;6";
    cat.directPaste = true;
    cat.events = "";
    cat.checks = {false, false, false, false, false, false};
    cat.animationColumn = "0";
    const NPCCommit two = CommitNPC(made.list, cat, false, "");
    // directPaste true turns the pair into "True:False", the empty events leave an empty third
    // field, and the checks and column come out as zeros.
    const std::string catRecord = "\x83" "Cat:\\images\\npcs\\guard.bmp::True:False:5;6:2:0:0:0:0:0:0:0";
    EXPECT_EQ(two.list, guard + catRecord);
    NPCEntry guardAgain = Guard();
    guardAgain.location = "8;8";
    // Reusing the name on a free cell gets the same kNPCTaken notice as reusing a cell.
    EXPECT_EQ(CommitNPC(two.list, guardAgain, false, "").notice, kNPCTaken);

    // Edited onto the other's cell: accepted, in place; an older record is
    // written again with all 14 fields.
    const std::string withShort = two.list + "\x83Old:\\o.bmp";
    // FindNPC returns the record whose list line matches, and EntryOf turns it into the form an
    // edit starts from.
    NPCEntry moved = EntryOf(*FindNPC(withShort, "Guard (3, 4)"));
    moved.location = "5;6";
    moved.spriteRow = "0";
    // Editing with the Guard's own line lets it land on Cat's cell and keeps its place first in
    // the list; the short Old record is padded with 12 empty fields.
    const NPCCommit edited = CommitNPC(withShort, moved, true, "Guard (3, 4)");
    ASSERT_FALSE(edited.refused());
    EXPECT_EQ(edited.list, "\x83Guard:\\images\\npcs\\guard.bmp:\\events\\talk.mve:False:True:5;6:0:1:1:0:0:0:1:1" +
                               catRecord + "\x83Old:\\o.bmp::::::::::::");

    // Removed: the first with the line; an unknown line leaves the list.
    EXPECT_EQ(RemoveNPC(two.list, "Guard (3, 4)"), catRecord);
    EXPECT_EQ(RemoveNPC(two.list, "Nobody (1, 1)"), two.list);
    EXPECT_EQ(RemoveNPC(two.list, ""), two.list);
    // The Guard sits at 3;4, so a line with its name but another cell finds nothing; the match is
    // on the whole line.
    EXPECT_FALSE(FindNPC(two.list, "Guard (5, 6)"));
}

TEST(NPCDone, BlanksOnlyNameIsStoredEmptyAndAnEmptyLevelTakesAnyCell) {
    NPCEntry e = Guard();
    e.name = "   ";
    e.location = "0;0";
    // The name check sees "   " rather than the empty name the table refuses, and the stored
    // record keeps the name trimmed to empty. With no other record, the cell 0;0 has nothing to
    // clash with.
    const NPCCommit done = CommitNPC("", e, false, "");
    ASSERT_FALSE(done.refused());
    EXPECT_EQ(ParseNPCList(done.list)[0].name, "");
}

TEST(NPCChecks, AtMostOneWayOfMovingAndWarpFollowOnlyWithFollowing) {
    using C = std::array<bool, 6>;
    struct Case {
        C before;
        int clicked;
        C after;
    };
    // "before" already holds the clicked box toggled. The cases trace the rule: when Wanders (kept
    // at index 1), Follows (index 2) or Evades (index 4) is set, the other two are cleared.
    // Setting Warp Follow (index 3) also sets Follows. When Follows is off, Warp Follow is
    // cleared. Indices 0 and 5 never change the others.
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 0}, kNPCWanders, {1, 1, 0, 0, 0, 0}},
        {{0, 1, 0, 1, 1, 0}, kNPCWarpFollow, {0, 0, 1, 1, 0, 0}},  // Warp Follow brings Follows Player
        {{0, 1, 1, 0, 1, 0}, kNPCFollows, {0, 0, 1, 0, 0, 0}},
        {{0, 0, 0, 1, 0, 0}, kNPCFollows, {0, 0, 0, 0, 0, 0}},     // Follows Player cleared: no Warp Follow
        {{0, 0, 1, 0, 0, 0}, kNPCWarpFollow, {0, 0, 1, 0, 0, 0}},  // Warp Follow cleared
        {{0, 1, 1, 1, 1, 1}, kNPCEvades, {0, 0, 0, 0, 1, 1}},
        {{1, 1, 0, 0, 0, 1}, kNPCVisible, {1, 1, 0, 0, 0, 1}},
        {{0, 0, 0, 0, 0, 1}, kNPCAnimated, {0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        C checks = c.before;
        ApplyCheckRule(checks, c.clicked);
        EXPECT_EQ(checks, c.after) << c.clicked;
    }
}

TEST(NPCChecks, AnAnimationColumnOfThreeOrMoreBecomesOne) {
    // Any whole number of 3 or more is shown as "1"; 0 to 2, non-numbers and an empty box are
    // shown unchanged.
    EXPECT_EQ(AnimationColumnShown("5"), "1");
    EXPECT_EQ(AnimationColumnShown("3"), "1");
    EXPECT_EQ(AnimationColumnShown("2"), "2");
    EXPECT_EQ(AnimationColumnShown("x"), "x");
    EXPECT_EQ(AnimationColumnShown(""), "");
}

}  // namespace
}  // namespace mv
