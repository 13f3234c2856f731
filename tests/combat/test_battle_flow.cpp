// The battle window's tune and its loop, and its pop-up watch.
#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/combat/battle_window_fixture.h"
#include "tests/platform/media/midi_bytes.h"

namespace mv {
namespace {

// Fixture for the battle flow tests. Each test builds its battle with StartAgainstRat and deletes
// the window itself before starting another.
class BattleFlowTest : public test::BattleWindowFixture {
protected:
    // Writes the three battle tunes and a single Rat warrior enemy, then marks the battle as an
    // event battle with the player to move. The window from Start comes back by reference.
    BattleScreen& StartAgainstRat(bool music) {
        // All three tunes are written so that every draw finds its file, whichever tune it picks.
        for (const char* tune : {"\\sfx\\battle1.mid", "\\sfx\\battle2.mid", "\\sfx\\battle3.mid"})
            WriteFile(tune, test::TwoSecondTune());
        WriteEnemies(Enemy("Rat", "Warrior"));
        Game().Flags.PlayMusic = music;
        Game().Battle.EventBattle = true;
        Game().Battle.BattleEnemyList = "Rat-Warrior";
        Game().Battle.PlayerTurn = true;  // the enemy waits
        return Start();
    }
};

// Draws of 0.4, 0.7 and 0.71 pick the first, second and third tune. The boundaries therefore lie
// between these draws.
TEST_F(BattleFlowTest, TheDrawChoosesTheTuneAndPlayMusicOffKeepsTheBattleSilent) {
    platform::ScriptRandom({0.7});
    BattleScreen& silent = StartAgainstRat(false);
    EXPECT_EQ(silent.mvmid1.FileName(), platform::ProgramFolderText() + "\\sfx\\battle2.mid");
    // With PlayMusic off, the chosen file name is still set, but the device is never opened.
    EXPECT_EQ(silent.mvmid1.CurrentMode(), platform::SequencerDevice::Mode::NotOpen);
    // The window is deleted before the next start so that two battles never coexist.
    delete &silent;

    struct Case {
        double draw;
        const char* tune;
    };
    for (const Case c : {Case{0.4, "\\sfx\\battle1.mid"}, Case{0.71, "\\sfx\\battle3.mid"}}) {
        platform::ScriptRandom({c.draw});
        BattleScreen& w = StartAgainstRat(false);
        EXPECT_EQ(w.mvmid1.FileName(), platform::ProgramFolderText() + c.tune);
        delete &w;
    }
}

// The device tells the window when a tune has played to its end, as the
// virtual clock runs past it.
TEST_F(BattleFlowTest, ATuneThatEndsIsFollowedByAFreshlyChosenOne) {
    using Mode = platform::SequencerDevice::Mode;
    const auto tune = [](const char* path) { return platform::ProgramFolderText() + path; };
    // A draw of 0.1 picks battle1, which plays at once because music is on.
    platform::ScriptRandom({0.1});
    BattleScreen& w = StartAgainstRat(true);
    ASSERT_EQ(w.mvmid1.FileName(), tune("\\sfx\\battle1.mid"));
    ASSERT_EQ(w.mvmid1.CurrentMode(), Mode::Playing);

    // Queues one draw for each tune ending ahead: 0.9 gives battle3, then 0.5 gives battle2.
    platform::ScriptRandom({0.9, 0.5});
    // At 1999 the tune has not ended and nothing changes. The single step to 2000 ends it and uses
    // the 0.9 draw.
    platform::AdvanceVirtualClock(1999);
    EXPECT_EQ(w.mvmid1.FileName(), tune("\\sfx\\battle1.mid"));
    platform::AdvanceVirtualClock(1);
    EXPECT_EQ(w.mvmid1.FileName(), tune("\\sfx\\battle3.mid"));
    EXPECT_EQ(w.mvmid1.CurrentMode(), Mode::Playing);
    platform::AdvanceVirtualClock(2000);
    EXPECT_EQ(w.mvmid1.FileName(), tune("\\sfx\\battle2.mid"));
    EXPECT_EQ(w.mvmid1.CurrentMode(), Mode::Playing);

    // A tune stopped early is not followed by another.
    platform::ScriptRandom({0.1});
    // This stop comes before the tune's end. The end notice never arrives, so the queued 0.1 draw
    // is never taken.
    w.mvmid1.Command("Stop");
    platform::AdvanceVirtualClock(3000);
    EXPECT_EQ(w.mvmid1.FileName(), tune("\\sfx\\battle2.mid"));
    EXPECT_EQ(w.mvmid1.CurrentMode(), Mode::Stopped);
    EXPECT_EQ(platform::ScriptedDrawsLeft(), 1u);
}

TEST_F(BattleFlowTest, APopUpKeepsTheWindowBusyUntilItIsClosed) {
    BattleScreen& w = StartAgainstRat(false);
    w.ShowPopup("You cannot flee!", "Flee");
    w.ShowPopup("Not enough SP!", "Skill");  // replaces the notice, still busy
    EXPECT_TRUE(w.batbusy);
    EXPECT_EQ(PopupBox::Get().text(), "Not enough SP!");
    // Time passing alone does not clear batbusy while the pop-up is still open.
    platform::AdvanceVirtualClock(5);
    EXPECT_TRUE(w.batbusy);
    PopupBox::Get().cmdclosepopup_Click();
    EXPECT_FALSE(PopupBox::IsOpen());
    // Once the pop-up has closed, the next tick clears batbusy.
    platform::AdvanceVirtualClock(5);
    EXPECT_FALSE(w.batbusy);
}

}  // namespace
}  // namespace mv
