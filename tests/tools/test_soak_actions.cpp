// The soak's random input: a seed sends the same actions again, each action
// written to the log reads back as itself (so a run replays from its seed or
// its log), and no action is a key chord the window manager keeps.
#include <gtest/gtest.h>

#include "tools/soak/soak_actions.h"

namespace mv::soak {
namespace {

TEST(SoakActions, ASeedReplaysAndEveryLoggedActionReadsBack) {
    for (const SoakTarget target : {SoakTarget::Game, SoakTarget::Tools}) {
        SoakActions first(42, target), again(42, target), other(43, target);
        int differ = 0;
        for (int i = 0; i < 5000; ++i) {
            const SoakAction a = first.Next();
            ASSERT_EQ(a, again.Next()) << i;
            if (!(other.Next() == a)) ++differ;
            const std::optional<SoakAction> read = SoakAction::FromLine(a.Line());
            ASSERT_TRUE(read.has_value()) << a.Line();
            EXPECT_EQ(a.Line(), read->Line());
            EXPECT_FALSE(WindowManagerChord(a.text)) << a.Line();
            if (a.kind == SoakAction::Kind::Click) {
                EXPECT_TRUE(a.x >= 0 && a.x < 1 && a.y >= 0 && a.y < 1) << a.Line();
                EXPECT_TRUE(a.button >= 1 && a.button <= 3) << a.Line();
            }
        }
        EXPECT_GT(differ, 2500) << "another seed sends nearly the same actions";
    }
}

TEST(SoakActions, TheWindowManagersChordsAreKnown) {
    const struct {
        const char* keys;
        bool kept;
    } cases[] = {{"ctrl+alt+Left", true}, {"alt+space", true},  {"super+e", true}, {"alt+Tab", true},
                 {"alt+Escape", true},    {"ctrl+v", false},    {"alt+e", false},  {"alt+F4", false},
                 {"shift+Insert", false}};
    for (const auto& c : cases) EXPECT_EQ(WindowManagerChord(c.keys), c.kept) << c.keys;
}

TEST(SoakActions, ALineThatIsNoActionReadsAsNone) {
    for (const char* line : {"", "jump 3", "click 1", "pause soon", "click 1x1 a b"})
        EXPECT_FALSE(SoakAction::FromLine(line).has_value()) << line;
    const std::optional<SoakAction> typed = SoakAction::FromLine("type -5 \"Lake\"");
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->text, "-5 \"Lake\"");
}

}  // namespace
}  // namespace mv::soak
