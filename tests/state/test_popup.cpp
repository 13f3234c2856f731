/*
 * Checks the notice box that Main::ShowPopup opens: its text and caption, the block it puts on the
 * game window, and where the focus goes. The tests run on a virtual clock. After OK is clicked, a
 * block is lifted only once Tick has advanced that clock by one. The box is a single shared one
 * reached through PopupBox::Get, so each test tears down by hiding it and resetting the game.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/popup_box.h"
#include "tests/support/label_fit.h"

namespace mv {
namespace {

class PopupTest : public testing::Test {
protected:
    // The virtual clock is switched on only once and then kept. ResetGame clears the shared game
    // flags before a fresh Main is built.
    void SetUp() override {
        if (!platform::VirtualClockActive()) platform::UseVirtualClock();
        ResetGame();
        main_ = std::make_unique<Main>();
    }
    void TearDown() override {
        // The box is reached through Get rather than owned by main_, so it is hidden here. The
        // game is reset again so its flags don't reach the next test.
        PopupBox::Get().hide();
        main_.reset();
        ResetGame();
    }
    // Clicks the box's OK button as a player would.
    static void ClickOk() { PopupBox::Get().cmdclosepopup->click(); }
    static void Tick() { platform::AdvanceVirtualClock(1); }
    GameFlags& Flags() { return Game().Flags; }
    std::unique_ptr<Main> main_;
};

TEST_F(PopupTest, TheNoticeBlocksTheGameWindowUntilItIsClosed) {
    main_->ShowPopup("You have died!\r\nTry again.", "Grim Reaper");
    EXPECT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "You have died!\r\nTry again.");
    EXPECT_EQ(PopupBox::Get().caption(), "Grim Reaper");
    EXPECT_TRUE(Flags().unloaded());
    EXPECT_TRUE(Flags().mainbusy());

    // A tick while the box is still open must leave the block in place. The flags clear only on
    // the tick after OK.
    Tick();
    EXPECT_TRUE(Flags().unloaded()) << "the watch only keeps it in front while it is open";
    ClickOk();
    EXPECT_FALSE(PopupBox::IsOpen());
    Tick();
    EXPECT_FALSE(Flags().unloaded());
    EXPECT_FALSE(Flags().mainbusy());
    // The popupdisplay watch also stops once the notice is closed.
    EXPECT_FALSE(main_->popupdisplay.Running());
}

TEST_F(PopupTest, ALongNoticeShowsItsWholeText) {
    main_->ShowPopup("There was an error loading the Character File:\r\nhero.mvs\r\nThis is the Error:\r\n"
                     "(The file has fewer than 50 fields in its character string.)",
                     "Morvane");
    PopupBox::Get().show();
    // LabelsCutOff lists the labels whose text does not fit, so an empty list means the whole
    // multi-line message shows.
    EXPECT_EQ(test::LabelsCutOff(PopupBox::Get()), std::vector<std::string>{});
    ClickOk();
}

// A second ShowPopup replaces the text and caption instead of queueing behind the first, so one OK
// and one tick clear the block.
TEST_F(PopupTest, TwoNoticesInARowShowTheLastAndOneOkLiftsTheBlock) {
    main_->ShowPopup("first", "One");
    main_->ShowPopup("second", "Two");
    EXPECT_EQ(PopupBox::Get().text(), "second");
    EXPECT_EQ(PopupBox::Get().caption(), "Two");
    ClickOk();
    Tick();
    EXPECT_FALSE(Flags().unloaded());
    EXPECT_FALSE(Flags().mainbusy());
}

TEST_F(PopupTest, ClosingKeepsTheBlockOfWhatIsStillOpen) {
    struct Case {
        const char* name;
        Blocker before;
        bool mainbusyAfter;
    };
    const Case cases[] = {
        {"inventory open", Blocker::Inventory, false},
        {"player information open", Blocker::StatsFrame, false},
        {"a message was open before the notice", Blocker::Message, false},
        {"the un-equip area is open in the inventory", Blocker::UnEquipArea, true},
    };
    // Each case starts from an empty WindowBlock with one blocker open. After the notice closes,
    // unloaded stays true in every case, but mainbusy stays true only for the un-equip area.
    for (const Case& c : cases) {
        Flags().Block = WindowBlock{};
        Flags().Block.Open(c.before);
        // The un-equip area is opened inside the inventory, so the inventory is opened with it.
        if (c.before == Blocker::UnEquipArea) Flags().Block.Open(Blocker::Inventory);
        main_->ShowPopup("notice", "Morvane");
        ClickOk();
        Tick();
        EXPECT_TRUE(Flags().unloaded()) << c.name;
        EXPECT_EQ(Flags().mainbusy(), c.mainbusyAfter) << c.name;
    }
}

TEST_F(PopupTest, ClickingIntoTheTextPutsTheFocusOnOK) {
    main_->ShowPopup("notice", "Morvane");
    PopupBox& box = PopupBox::Get();
    // The click gives the text the focus; the notice hands it on to "OK".
    box.txtmessagepopup->setFocus(Qt::MouseFocusReason);
    ASSERT_NE(box.focusWidget(), nullptr);
    // The focus-in event is sent by hand only if the focus is still on the text. This lets the
    // box's handler run whether or not the platform delivered the event.
    if (box.focusWidget() == box.txtmessagepopup) {
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box.txtmessagepopup, &focusIn);
    }
    EXPECT_EQ(box.focusWidget(), box.cmdclosepopup);
}

}  // namespace
}  // namespace mv
