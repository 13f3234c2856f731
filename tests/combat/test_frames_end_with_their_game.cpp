// A frame of the game window belongs to the game it was opened in: when
// that game ends, the frame closes with its block, and the next game starts
// with the window free.
#include <gtest/gtest.h>

#include <QFrame>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/window_block.h"
#include "state/welcome_window.h"
#include "tests/combat/game_in_play_fixture.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

struct FrameKey {
    char key;
    const char* frame;
};
void PrintTo(const FrameKey& k, std::ostream* os) { *os << k.key << " (" << k.frame << ")"; }

class FrameOfADeadGame : public GameInPlayFixture, public testing::WithParamInterface<FrameKey> {
protected:
    // The names of the game window's frames that are shown.
    std::string FramesShown() const {
        const std::pair<const char*, const QFrame*> frames[] = {
            {"journal", main_->journalframe},   {"inventory", main_->inventoryframe},
            {"un-equip", main_->unequipframe},  {"stats", main_->PlayerInfoFrame},
            {"ground", main_->GIFrame},         {"message", main_->MessageFrame},
            {"prompt", main_->PromptFrame},     {"shop", main_->ShopFrame},
            {"trade", main_->opframe},          {"new game", main_->NewGameFrame}};
        std::string shown;
        for (const auto& [name, frame] : frames)
            if (!frame->isHidden()) shown += std::string(name) + " ";
        return shown;
    }
};

// The player presses the frame's key at the first pause of a scene's Move
// (the keys act there); the scene then kills him. After "Create!" the new
// game is played: its guard meets the player, and the arrows act.
TEST_P(FrameOfADeadGame, ClosesWithItAndTheNextGameStartsFree) {
    const FrameKey k = GetParam();
    main_->show();  // the arrows walk only on a map view on screen
    // The map the next game starts on: a guard beside the start (1, 2) pays
    // the player whenever it meets him.
    WriteMap("\\maps\\arena.mvm", MapWithFollower("Guard", 2, 2, "Meet", "*&Player Gold: += :1000^1"));

    platform::PostToMainThread([this, k] { main_->Form_KeyDown(LetterKey(k.key), 0); });
    main_->EventActions("*Player;:Move Down:Move Down;250^5" + kKill);
    ASSERT_EQ(Notice(), "You have died!");
    EXPECT_EQ(FramesShown(), "") << "a frame of the dead game is still shown";
    CloseNotice();
    ASSERT_TRUE(WelcomeShown());
    Welcome::Get().cmdcreate_Click();

    GameState& g = Game();
    ASSERT_TRUE(g.Flags.GameRunning) << Notice();
    EXPECT_EQ(FramesShown(), "");
    EXPECT_FALSE(g.Flags.unloaded()) << "the window is still blocked by the dead game";
    const double gold = g.Player.PlayerGold.asNumber();
    const int column = g.Clock.AnimColumn;
    platform::AdvanceVirtualClock(1000);
    EXPECT_GT(g.Player.PlayerGold.asNumber(), gold) << "the guard of the new game did not meet the player";
    EXPECT_NE(g.Clock.AnimColumn, column) << "the walk animation stands still";
    // An arrow turns the player whether or not the guard stands in his way.
    g.Player.PlayerFacing = 0;
    main_->Form_KeyDown(kKeyUp, 0);
    EXPECT_EQ(g.Player.PlayerFacing, 1) << "the arrow did not act";
}

INSTANTIATE_TEST_SUITE_P(JournalInventoryStatsGround, FrameOfADeadGame,
                         testing::Values(FrameKey{'J', "journal"}, FrameKey{'I', "inventory"},
                                         FrameKey{'P', "stats"}, FrameKey{'G', "ground"}),
                         [](const testing::TestParamInfo<FrameKey>& info) { return std::string(1, info.param.key); });

// Every entry of the window's block that belongs to the game is held by a
// frame of the list the end of a game closes: a frame added later with an
// entry of its own cannot be left out of it.
using GameFramesTest = GameFixture;

TEST_F(GameFramesTest, EveryBlockOfTheGameIsHeldByAFrameTheEndCloses) {
    for (int i = 0; i < kBlockerCount; ++i) {
        const auto b = static_cast<Blocker>(i);
        if (!BelongsToTheGame(b)) continue;
        const std::vector<Main::GameFrame> frames = main_->GameFrames();
        const bool listed = std::any_of(frames.begin(), frames.end(), [b](const Main::GameFrame& f) {
            return f.block == b && f.frame != nullptr;
        });
        EXPECT_TRUE(listed) << "block entry " << i;
    }
}

}  // namespace
}  // namespace mv::test
