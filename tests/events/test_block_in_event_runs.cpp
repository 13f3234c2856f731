// The game window's block while an event run goes on around a notice: the
// notice's close lifts only its own block.
#include <gtest/gtest.h>

#include <string>

#include <QFrame>

#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/world/movement_fixture.h"
#include "world/key_codes.h"

namespace mv {
namespace {

std::string Event(const std::string& name, const std::string& trigger, const std::string& actions) {
    return "\xDC" + name + "\xA3" + trigger + "\xA3\xA3" + actions;
}

class BlockInEventRunsTest : public test::MovementFixture {
protected:
    bool MessageOpen() const { return !main_->MessageFrame->isHidden(); }
    bool PromptOpen() const { return !main_->PromptFrame->isHidden(); }
    void NoticeThenWait(const std::string& waits);
    static void CloseNotice() {
        PopupBox::Get().cmdclosepopup_Click();
        platform::AdvanceVirtualClock(1);
    }
};

// A shop whose keeper's picture is missing gives "Shop Error", and the run
// goes on into what waits for the player.
void BlockInEventRunsTest::NoticeThenWait(const std::string& waits) {
    MapFile map = SampleMap(8, 6);
    map.events = Event("Trader", "2;2", "*`&1%1%1%1%Bazaar%Welcome!%\\images\\gone.bmp^4" + waits);
    Play("\\maps\\town.mvm", map);
    Place(1, 2);
    main_->MoveChar(kKeyRight);
    ASSERT_EQ(X(), 2);
    ASSERT_TRUE(PopupBox::IsOpen());
    ASSERT_TRUE(MessageOpen() || PromptOpen());

    CloseNotice();
    EXPECT_TRUE(Game().Flags.unloaded());
    main_->Form_KeyDown(kKeyRight, 0);
    main_->Form_KeyDown(kKeyLeft, 0);
    EXPECT_EQ(X(), 2) << "the arrows must not walk away from what waits";
    EXPECT_TRUE(MessageOpen() || PromptOpen());
}

TEST_F(BlockInEventRunsTest, ANoticeInARunDoesNotFreeTheArrowsFromTheMessageAfterIt) {
    NoticeThenWait("*Guard;Halt!^2");
}

TEST_F(BlockInEventRunsTest, ANoticeInARunDoesNotFreeTheArrowsFromThePromptAfterIt) {
    NoticeThenWait("*Which way?;^8");
}

}  // namespace
}  // namespace mv
