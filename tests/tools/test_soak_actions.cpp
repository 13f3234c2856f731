// The soak's random input: a seed sends the same actions again, each action
// written to the log reads back as itself (so a run replays from its seed or
// its log), no action is a key chord the window manager keeps, and the tools
// are sent every kind of action; and the driver's command line refuses what
// is not a seed or a number.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tools/soak/key_names.h"
#include "tools/soak/soak_actions.h"
#include "tools/soak/soak_options.h"

namespace mv::soak {
namespace {

// The same seed gives the same 5000 actions, and each action's line reads back to an action that
// writes the same line, so a run can be replayed from either its seed or its log. The game and the
// tools are each checked, because each target draws from its own mix.
TEST(SoakActions, ASeedReplaysAndEveryLoggedActionReadsBack) {
    for (const SoakTarget target : {SoakTarget::Game, SoakTarget::Tools}) {
        SoakActions first(42, target), again(42, target), other(43, target);
        int differ = 0;
        for (int i = 0; i < 5000; ++i) {
            const SoakAction a = first.Next();
            // Streaming the index makes the first step where the two runs split show up in the
            // failure.
            ASSERT_EQ(a, again.Next()) << i;
            // Seed 43 runs alongside only to count how often its action differs from seed 42's at
            // the same step.
            if (!(other.Next() == a)) ++differ;
            // The check is on the line, not the action: a logged line must parse and print again
            // as the same text, whatever rounding the line applies.
            const std::optional<SoakAction> read = SoakAction::FromLine(a.Line());
            ASSERT_TRUE(read.has_value()) << a.Line();
            EXPECT_EQ(a.Line(), read->Line());
            // Not one generated action, of any kind, may carry a key chord the window manager
            // would take from the program.
            EXPECT_FALSE(WindowManagerChord(a.text)) << a.Line();
            if (a.kind == SoakAction::Kind::Click) {
                // Click places are fractions of the window from 0 up to but not including 1, and
                // buttons run from 1 to 3.
                EXPECT_TRUE(a.x >= 0 && a.x < 1 && a.y >= 0 && a.y < 1) << a.Line();
                EXPECT_TRUE(a.button >= 1 && a.button <= 3) << a.Line();
            }
        }
        // More than half of the 5000 steps must differ, so a second seed cannot replay nearly the
        // same run.
        EXPECT_GT(differ, 2500) << "another seed sends nearly the same actions";
    }
}

// Counts each kind over 20000 actions from seed 7 to show which target is sent which kinds and how
// the long texts are bounded.
TEST(SoakActions, TheToolsAreSentEveryKindAndTheGameWhatItTakes) {
    for (const SoakTarget target : {SoakTarget::Game, SoakTarget::Tools}) {
        SoakActions actions(7, target);
        std::map<SoakAction::Kind, int> kinds;
        int longTexts = 0;
        for (int i = 0; i < 20000; ++i) {
            const SoakAction a = actions.Next();
            ++kinds[a.kind];
            // A text of 1000 or more is counted as long; it must stay at or under 5000 and be one
            // line, because a newline would split its log line.
            if (a.kind == SoakAction::Kind::Type && a.text.size() >= 1000) {
                ++longTexts;
                EXPECT_LE(a.text.size(), 5000u);
                EXPECT_EQ(a.text.find('\n'), std::string::npos);
            }
            if (a.kind == SoakAction::Kind::Drag) {
                EXPECT_TRUE(a.x2 >= 0 && a.x2 < 1 && a.y2 >= 0 && a.y2 < 1) << a.Line();
            }
            // A resize may shrink the window to a fifth of the screen on each side, and no
            // further.
            if (a.kind == SoakAction::Kind::Resize) {
                EXPECT_TRUE(a.x >= 0.2 && a.x <= 1 && a.y >= 0.2 && a.y <= 1) << a.Line();
            }
        }
        const bool tools = target == SoakTarget::Tools;
        // About five in a thousand: several in a run of a few hundred actions.
        EXPECT_EQ(kinds[SoakAction::Kind::Pixwright] > 50, tools);
        // The tools must get more than 50 long texts in 20000 actions, and the game 50 or fewer,
        // so nearly all long typing goes to the tools.
        EXPECT_EQ(longTexts > 50, tools);
        // Every target gets each of these four kinds more than 40 times in 20000, which is about
        // two in a thousand.
        for (const SoakAction::Kind kind : {SoakAction::Kind::CloseBox, SoakAction::Kind::Drag,
                                            SoakAction::Kind::Resize, SoakAction::Kind::Hold})
            EXPECT_GT(kinds[kind], 40) << static_cast<int>(kind);
    }
}

// Lines written by hand in the log's own spelling, fractions at three decimals, must parse and
// print back as exactly the same text.
TEST(SoakActions, TheActionsOfTheirOwnReadBack) {
    for (const char* line : {"hold Left 800", "drag 3 0.100 0.200 0.800 0.900", "resize 0.500 0.400", "close box",
                             "pixwright", "key alt+t Up Return"}) {
        const std::optional<SoakAction> read = SoakAction::FromLine(line);
        ASSERT_TRUE(read.has_value()) << line;
        EXPECT_EQ(read->Line(), line);
    }
    // The Pixwright menu keys split on spaces into three key names, and none of them makes a chord
    // the window manager keeps.
    EXPECT_EQ(KeyNames(kPixwrightMenuKeys), (std::vector<std::string>{"alt+t", "Up", "Return"}));
    EXPECT_FALSE(WindowManagerChord(kPixwrightMenuKeys));
    // A kept chord anywhere in a list of keys marks the whole list, even when it is not the first
    // key.
    EXPECT_TRUE(WindowManagerChord("Up ctrl+alt+Left"));
    // Each of these lacks a field its kind needs, such as the hold time, the drag's end point or a
    // resize height, so none is read.
    for (const char* line : {"hold Left", "hold 800", "drag 1 0.1 0.2", "resize x y", "close"})
        EXPECT_FALSE(SoakAction::FromLine(line).has_value()) << line;
}

// Each refused command line must name the value or option at fault in its error, so a user can see
// which argument to change.
TEST(SoakOptions, WhatIsNoSeedOrNumberIsRefusedByName) {
    const std::vector<std::string> base{"--program", "/p/Morvane"};
    const struct {
        std::vector<std::string> more;
        const char* named;  // in the message
    } refused[] = {{{"--seed", "x"}, "\"x\""},           {{"--seed", "-3"}, "\"-3\""},
                   {{"--seed", "12a"}, "\"12a\""},       {{"--seed", ""}, "\"\""},
                   {{"--seed", "18446744073709551616"}, "18446744073709551616"},
                   {{"--minutes", "0"}, "--minutes"},    {{"--minutes", "nan"}, "--minutes"},
                   {{"--hang-seconds", "2s"}, "--hang-seconds"}, {{"--pause-ms", "-1"}, "--pause-ms"},
                   {{"--target", "both"}, "both"},       {{"--seed"}, "--seed needs a value"},
                   {{"--colour", "red"}, "--colour"},
                   // Beyond what a run counts with: a wait of 3,000,000 s is
                   // more milliseconds than an int holds.
                   {{"--hang-seconds", "3000000"}, "3000000"}, {{"--hang-seconds", "86401"}, "86401"},
                   {{"--hang-seconds", "99999999999"}, "99999999999"}, {{"--pause-ms", "60001"}, "60001"},
                   {{"--minutes", "1e300"}, "1e300"},    {{"--minutes", "525601"}, "525601"},
                   {{"--start-seconds", "0"}, "--start-seconds"}, {{"--start-seconds", "86401"}, "86401"}};
    // Each case adds its arguments after the program, so the refusal can come only from those
    // arguments.
    for (const auto& c : refused) {
        std::vector<std::string> args = base;
        args.insert(args.end(), c.more.begin(), c.more.end());
        const ReadOptions read = ReadSoakOptions(args);
        EXPECT_FALSE(read.options.has_value()) << c.named;
        EXPECT_NE(read.error.find(c.named), std::string::npos) << read.error;
    }
    // A seed alone is refused: the driver needs a program to run.
    EXPECT_FALSE(ReadSoakOptions({"--seed", "3"}).options.has_value()) << "no program";

    // The largest 64-bit unsigned value is taken as a seed, while one more is refused above, so a
    // seed uses the full 64-bit range. A quarter of a minute is allowed.
    const ReadOptions read = ReadSoakOptions({"--program", "/p/Morvane", "--target", "tools", "--seed",
                                              "18446744073709551615", "--minutes", "0.25", "--hang-seconds", "2",
                                              "--start-seconds", "3"});
    ASSERT_TRUE(read.options.has_value()) << read.error;
    EXPECT_EQ(read.options->seed, 18446744073709551615ull);
    EXPECT_EQ(read.options->target, SoakTarget::Tools);
    EXPECT_DOUBLE_EQ(read.options->minutes, 0.25);
    EXPECT_EQ(read.options->hangSeconds, 2);
    EXPECT_EQ(read.options->startSeconds, 3);
    // The upper limits themselves are taken: 525600 minutes (365 days of 1440 minutes), 86400 hang
    // seconds (one day) and 60000 ms of pause. Each value one above them is refused in the list
    // above.
    const ReadOptions most = ReadSoakOptions({"--program", "/p/Morvane", "--minutes", "525600", "--hang-seconds",
                                              "86400", "--pause-ms", "60000"});
    ASSERT_TRUE(most.options.has_value()) << most.error;
    EXPECT_EQ(most.options->hangSeconds, 86400);
}

// A replay log is taken only when it holds at least one action the driver can send and has no
// refused line. Empty logs, logs of notes only, scripts, missing files and lines with out-of-range
// values are all refused with --replay named.
TEST(SoakOptions, AReplayIsTakenOnlyWhenItHoldsActionsTheDriverCanSend) {
    // The process id in the folder name keeps runs of this test going at the same time from
    // writing to one another's files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("soak-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Writes the text to a file in the folder and returns its path for use as a replay argument.
    const auto file = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    const struct {
        std::string file;
        bool taken;
    } cases[] = {{file("empty.log", ""), false},
                 {file("notes.log", "      1     0.10s # launch /p/Morvane (pid 7)\n"), false},
                 {file("foreign.log", "#!/usr/bin/env bash\nset -u\necho key ctrl+v\n"), false},
                 {(folder / "missing.log").string(), false},
                 {file("one.log", "# a note\n      1     0.10s # launch\n      2     0.20s click 1x1 0.250 0.750\n"), true},
                 {file("far.log", "      1     0.10s key a\n      2     0.20s pause 2000000000\n"), false}};
    for (const auto& c : cases) {
        const ReadOptions read = ReadSoakOptions({"--program", "/p/Morvane", "--replay", c.file});
        EXPECT_EQ(read.options.has_value(), c.taken) << c.file << ": " << read.error;
        if (!c.taken) {
            EXPECT_NE(read.error.find("--replay"), std::string::npos) << read.error;
        }
    }
    // A refusal inside the file names the line number and what is wrong with it, here the pause on
    // the second line.
    EXPECT_NE(ReadSoakOptions({"--program", "/p/Morvane", "--replay", (folder / "far.log").string()}).error.find("line 2: a pause"),
              std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(SoakActions, ALoggedLineReadsBackAsItsActionOrANote) {
    // A logged line is a step number, a time ending in "s", then the action. One blank ends the
    // word "type", and every blank after it belongs to the typed text.
    const ReplayLine typed = ReadReplayLine("     12    3.40s type  two blanks");
    ASSERT_EQ(typed.kind, ReplayLine::Kind::Action) << typed.why;
    EXPECT_EQ(typed.action.text, " two blanks");
    // A trailing carriage return, as a log saved with Windows line ends would have, is dropped
    // before the action is read.
    EXPECT_EQ(ReadReplayLine("      3     0.00s close box\r").action, SoakAction::FromLine("close box"));
    // Blank lines, "#" comments, launch notes after the time and crash reports are read as notes
    // and skipped, not refused.
    for (const char* line : {"", "   ", "# a note", "12 3.40s # launch", "  180   25.10s CRASH: Morvane (pid 7) ended"})
        EXPECT_EQ(ReadReplayLine(line).kind, ReplayLine::Kind::Note) << line;
    // Refused: a line with no action, an action with no step number and time, a step that is not a
    // number, a time with no "s", and an action word that is not known.
    for (const char* line : {"12", "12 3.40s", "key ctrl+v", "x 3.40s key a", "12 3.40 key a", "12 3.40s jump 3"})
        EXPECT_EQ(ReadReplayLine(line).kind, ReplayLine::Kind::Refused) << line;
}

// A line of a replay is held to the bounds of what the driver can send: the
// generator's actions all pass, and what would overflow a place, sleep for
// weeks or send nothing is refused with why.
TEST(SoakActions, AReplayLineTheDriverCannotSendIsRefusedWithWhy) {
    // Fraction refusals print the number as it was parsed, so 1e300 shows up as 1e+300. An exact 1
    // is allowed for a click, and a text of one blank is allowed, but "type " with no text at all
    // is refused.
    const struct {
        const char* action;
        const char* why;  // a part of the refusal, or nullptr where it is sent
    } cases[] = {{"click 1x1 1e300 0.5", "1e+300 is not a fraction"},
                 {"click 1x1 0.5 -0.001", "-0.001 is not a fraction"},
                 {"click 1x1 nan 0.5", "nan is not a fraction"},
                 {"click 1x1 0.5 0.5 9", "no action"},
                 {"click 4x1 0.5 0.5", "button 4"},
                 {"click 1x3 0.5 0.5", "3 presses"},
                 {"click 1x1 1 1", nullptr},
                 {"pause 2000000000", "2000000000 ms is not from 1 to 60000"},
                 {"pause 0", "is not from 1"},
                 {"pause 5abc", "no action"},
                 {"pause 60000", nullptr},
                 {"hold Up 60001", "60001 ms"},
                 {"hold Up Down 300", "one key"},
                 {"key ", "no key"},
                 {"key    ", "no key"},
                 {"key ctrl+", "no key name"},
                 {"key ctrl+alt+Right", "kept by the window manager"},
                 {"key alt+t Up Return", nullptr},
                 {"type ", "no text"},
                 {"type  ", nullptr},
                 {"drag 1 0.1 0.2 inf 0.5", "inf is not a fraction"},
                 {"resize 0 0.5", "is not a fraction of the screen"},
                 {"resize 1 1", nullptr}};
    // Each action is given a step number and time first, so every case goes through the full
    // replay reader.
    for (const auto& c : cases) {
        const ReplayLine read = ReadReplayLine(std::string("      1     0.00s ") + c.action);
        if (c.why == nullptr) {
            EXPECT_EQ(read.kind, ReplayLine::Kind::Action) << c.action << ": " << read.why;
        } else {
            EXPECT_EQ(read.kind, ReplayLine::Kind::Refused) << c.action;
            EXPECT_NE(read.why.find(c.why), std::string::npos) << c.action << ": " << read.why;
        }
    }
    // A text longer than kMostTypedLetters is refused even when it is plain one-byte letters.
    EXPECT_EQ(ReadReplayLine("      1     0.00s type " + std::string(kMostTypedLetters + 1, 'a')).kind,
              ReplayLine::Kind::Refused);
    // Every action the generator makes, and every start action for each target, must pass the same
    // bounds a replay is held to, so a logged run can always be replayed.
    for (const SoakTarget target : {SoakTarget::Game, SoakTarget::Tools}) {
        SoakActions actions(7, target);
        for (int i = 0; i < 20000; ++i) {
            const SoakAction a = actions.Next();
            ASSERT_EQ(WhyUnsendable(a), std::nullopt) << a.Line();
        }
        for (const SoakAction& a : StartActions(target)) EXPECT_EQ(WhyUnsendable(a), std::nullopt) << a.Line();
    }
}

// A chord is the window manager's in every spelling xdotool reads the same:
// a modifier word in any case, a modifier by its keysym, keys in any order.
TEST(SoakActions, TheWindowManagersChordsAreKnownInAnySpelling) {
    const struct {
        const char* keys;
        bool kept;
    } cases[] = {{"ctrl+alt+Left", true},     {"Ctrl+Alt+Right", true},   {"CTRL+ALT+Left", true},
                 {"control+alt+Up", true},    {"Control_R+Alt_L+Down", true}, {"alt+ctrl+Tab", true},
                 {"meta+ctrl+Left", true},    {"alt+space", true},        {"ALT+space", true},
                 {"alt+Tab", true},           {"Alt+Tab", true},          {"Tab+alt", true},
                 {"alt+shift+Tab", true},     {"shift+alt+Tab", true},    {"alt+ISO_Left_Tab", true},
                 {"meta+Tab", true},          {"alt+Escape", true},       {"alt+shift+Left", true},
                 {"Super+e", true},           {"super+F1", true},         {"Super_L+d", true},
                 {"Hyper_L+e", true},         {"SUPER+shift+Right", true}, {"Print", true},
                 {"alt+0xff09", true},        {"ctrl+v", false},          {"Ctrl+V", false},
                 {"alt+e", false},            {"Alt+F4", false},          {"alt+F4", false},
                 {"shift+Insert", false},     {"shift+Left", false},      {"alt+Left", false},
                 {"ctrl+Tab", false},         {"Up ctrl+alt+Left", true}};
    // Modifier case, keysym spellings of modifiers, key order and a chord placed after other keys
    // are all covered by these cases.
    for (const auto& c : cases) EXPECT_EQ(WindowManagerChord(c.keys), c.kept) << c.keys;
}

// A key is taken only when xdotool would send it: every part of a name is a
// modifier word or a keysym the X library knows, in its own letter case.
TEST(SoakActions, AKeyNameIsReadAsTheXServersTableReadsIt) {
    const struct {
        const char* name;
        const char* why;  // a part of the refusal, or nullptr where it is a key
    } cases[] = {{"Return", nullptr},
                 {"ctrl+v", nullptr},
                 {"SHIFT+a", nullptr},
                 {"Control+Home", nullptr},
                 {"F10", nullptr},
                 {"eacute", nullptr},
                 {"U00E9", nullptr},
                 {"KP_Enter", nullptr},
                 {"NoSuchKeyAtAll", "\"NoSuchKeyAtAll\" is no key name the X server knows"},
                 {"return", "\"return\" is no key name"},
                 {"f4", "\"f4\" is no key name"},
                 {"ctrl+Ctrl_L", "\"Ctrl_L\" is no key name the X server knows, in \"ctrl+Ctrl_L\""},
                 {"alt+23", "a number would be sent as a key code"},
                 {"ctrl++v", "a part between its \"+\" is empty"},
                 {"+a", "is empty"},
                 {"ctrl+", "is empty"},
                 {"--window", "\"--window\" is no key name"},
                 {"\xc3\xa9", "is no key name"}};
    // A name that is read must give at least one keysym; a refused name must give a reason naming
    // the part at fault.
    for (const auto& c : cases) {
        const KeyChord chord = ReadKeyName(c.name);
        if (c.why == nullptr) {
            EXPECT_TRUE(chord.read()) << c.name << ": " << chord.why;
            EXPECT_FALSE(chord.keysyms.empty()) << c.name;
        } else {
            EXPECT_FALSE(chord.read()) << c.name;
            EXPECT_NE(chord.why.find(c.why), std::string::npos) << c.name << ": " << chord.why;
        }
    }
    // Modifier words are read in any letter case and map to the same keysyms as the left Control
    // and Alt keys.
    EXPECT_EQ(ReadKeyName("CTRL+alt+Left").keysyms, ReadKeyName("Control_L+Alt_L+Left").keysyms);
}

// A key the X server or the session acts on itself, whatever window has the
// focus, is no key of the program's: a replay line naming one, alone, in a
// chord or among other keys, is refused with what the key would do.
TEST(SoakActions, AKeyTheXServerOrTheSessionActsOnIsRefused) {
    const struct {
        const char* key;
        const char* does;  // a part of the refusal, or nullptr where the key is the program's
    } cases[] = {{"Terminate_Server", "Terminate_Server ends the X server"},
                 {"XF86Switch_VT_1", "another virtual terminal"},
                 {"XF86Switch_VT_12", "another virtual terminal"},
                 {"XF86Ungrab", "the X server's own keys"},
                 {"XF86ClearGrab", "the X server's own keys"},
                 {"XF86LogGrabInfo", "the X server's own keys"},
                 {"XF86LogWindowTree", "the X server's own keys"},
                 {"XF86Next_VMode", "the X server's own keys"},
                 {"XF86Prev_VMode", "the X server's own keys"},
                 {"Next_Virtual_Screen", "switches the X server's screen"},
                 {"Pointer_EnableKeys", "mouse keys"},
                 {"Pointer_Button1", "mouse keys"},
                 {"Pointer_Drag5", "mouse keys"},
                 {"MouseKeys_Enable", "keyboard controls"},
                 {"AccessX_Enable", "keyboard controls"},
                 {"XF86PowerOff", "the session"},
                 {"XF86LogOff", "the session"},
                 {"XF86Hibernate", "the session"},
                 {"F12", nullptr},
                 {"XF86AudioMute", nullptr},
                 {"KP_Enter", nullptr},
                 {"ISO_Left_Tab", nullptr},
                 {"Pause", nullptr}};
    // Prefixes a step number and time so the key goes through the replay reader.
    const auto read = [](const std::string& action) { return ReadReplayLine("      1     0.00s " + action); };
    for (const auto& c : cases) {
        const std::string key = c.key;
        // Each key is tried four ways, alone, with shift, after another key and held for 300 ms,
        // so no way of sending it gets past the check.
        for (const std::string& action : {"key " + key, "key shift+" + key, "key Return " + key, "hold " + key + " 300"}) {
            const ReplayLine r = read(action);
            if (c.does == nullptr) {
                EXPECT_EQ(r.kind, ReplayLine::Kind::Action) << action << ": " << r.why;
            } else {
                EXPECT_EQ(r.kind, ReplayLine::Kind::Refused) << action;
                EXPECT_NE(r.why.find(c.does), std::string::npos) << action << ": " << r.why;
            }
        }
    }
}

// The replay's key lines are read so too, a word after the key being one
// more key; a text's bound counts letters, not the bytes that spell them;
// a NUL anywhere in a line refuses the line.
TEST(SoakActions, AReplaysKeysTextsAndBytesAreReadAsTheyAreSent) {
    const auto read = [](const std::string& action) { return ReadReplayLine("      1     0.00s " + action); };
    // Each of these is refused with a reason: an unknown or wrongly cased name, a chord the window
    // manager keeps, or a tab, which does not separate keys.
    for (const char* line : {"key NoSuchKeyAtAll", "key Return extra", "key CTRL+ALT+Left", "key alt+shift+Tab",
                             "key Super+e", "hold ctrl+alt+Right 300", "hold return 300", "key Return\tTab"}) {
        const ReplayLine r = read(line);
        EXPECT_EQ(r.kind, ReplayLine::Kind::Refused) << line;
        EXPECT_FALSE(r.why.empty()) << line;
    }
    // The extra word is read as one more key name, and the refusal quotes it.
    EXPECT_NE(read("key Return extra").why.find("\"extra\""), std::string::npos) << read("key Return extra").why;
    EXPECT_EQ(read("key Return Tab").kind, ReplayLine::Kind::Action);

    std::string accents;
    // kMostTypedLetters repeats of a multi-byte letter sit exactly at the bound, which shows that
    // the bound counts letters, not bytes.
    for (std::size_t i = 0; i < kMostTypedLetters; ++i) accents += "\xc3\xa9";
    EXPECT_EQ(read("type " + accents).kind, ReplayLine::Kind::Action) << read("type " + accents).why;
    const ReplayLine over = read("type " + accents + "\xc3\xa9");
    EXPECT_EQ(over.kind, ReplayLine::Kind::Refused);
    // One letter past the bound is refused, and the message gives the letter count, 10001.
    EXPECT_NE(over.why.find("a text of 10001 letters"), std::string::npos) << over.why;
    EXPECT_EQ(read("type \xf0\x9f\x99\x82 smile").kind, ReplayLine::Kind::Action);
    // Each of these byte strings is not valid UTF-8, and each is refused as such.
    for (const char* bad : {"type a\xff", "type \xc3", "type \xc0\xaf", "type \xed\xa0\x80", "type \xf4\x90\x80\x80",
                            "type \xe2\x82"}) {
        const ReplayLine r = read(bad);
        EXPECT_EQ(r.kind, ReplayLine::Kind::Refused) << bad;
        EXPECT_NE(r.why.find("not UTF-8"), std::string::npos) << r.why;
    }
    // A NUL refuses even a line that would otherwise be a "#" note.
    for (const std::string& action : {std::string("type a") + '\0' + "b", std::string("# a") + '\0',
                                      std::string("key Return") + '\0'}) {
        const ReplayLine r = read(action);
        EXPECT_EQ(r.kind, ReplayLine::Kind::Refused);
        EXPECT_NE(r.why.find("NUL"), std::string::npos) << r.why;
    }
}

// FromLine reads a bare action with no step number or time, and returns nothing for an unknown
// word, missing fields or values that are not numbers.
TEST(SoakActions, ALineThatIsNoActionReadsAsNone) {
    for (const char* line : {"", "jump 3", "click 1", "pause soon", "click 1x1 a b"})
        EXPECT_FALSE(SoakAction::FromLine(line).has_value()) << line;
    // Typed text is kept exactly as written after the first blank, quotes and leading minus sign
    // included.
    const std::optional<SoakAction> typed = SoakAction::FromLine("type -5 \"Lake\"");
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->text, "-5 \"Lake\"");
}

}  // namespace
}  // namespace mv::soak
