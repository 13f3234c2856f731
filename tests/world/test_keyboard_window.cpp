// The game window's keyboard: keys are seen before the focused control,
// which still gets them, and the keyboard's own commands open and close the
// frames of the map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "platform/system/clock.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "tests/world/movement_fixture.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

class KeyboardWindowTest : public MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        Play("\\maps\\a.mvm", SampleMap(20, 15));
        main_->show();
        Place(2, 2);
    }
    // A key pressed while `target` has the focus, as the system delivers it.
    static void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(KeyboardWindowTest, TheWindowSeesEachKeyOnceBeforeTheFocusedControl) {
    auto* box = new QLineEdit(main_.get());
    box->show();
    box->setFocus();
    ASSERT_EQ(main_->focusWidget(), box);

    // The box takes the letter too; Shift makes no difference to the game.
    Press(box, Qt::Key_G, Qt::ShiftModifier, QStringLiteral("G"));
    EXPECT_EQ(box->text(), QStringLiteral("G"));
    EXPECT_TRUE(main_->GIFrame->isVisible());
    EXPECT_TRUE(Game().Flags.unloaded());

    // The ground frame's list has the focus now. Escape is left unused by
    // it and travels on to its parents: still one key, so the menus are
    // hidden and not shown again at once.
    QWidget* focused = main_->focusWidget();
    ASSERT_EQ(focused, static_cast<QWidget*>(main_->lstGI));
    Press(focused, Qt::Key_Escape);
    EXPECT_FALSE(main_->mnuMain->menuAction()->isVisible());
    Press(focused, Qt::Key_Escape);
    EXPECT_TRUE(main_->mnuMain->menuAction()->isVisible());

    // A key sent to a control without the focus is not the window's.
    Press(box, Qt::Key_Escape);
    EXPECT_TRUE(main_->mnuMain->menuAction()->isVisible());
}

TEST_F(KeyboardWindowTest, ArrowsWalkTheMapAndTurnThePlayer) {
    main_->background->setFocus();
    Press(main_->background, Qt::Key_Right);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(Game().Player.PlayerFacing, 3);
    Press(main_->background, Qt::Key_Up);
    EXPECT_EQ(Y(), 1);
    EXPECT_EQ(Game().Player.PlayerFacing, 1);
}

TEST_F(KeyboardWindowTest, AMessageTileShowsItsTextUntilSpaceClosesIt) {
    MapFile map = SampleMap(20, 15);
    map.specialTiles = {SpecialTileRecord::Message({3, 2}, "Welcome to town", "1", "Sign")};
    Play("\\maps\\b.mvm", map);
    Place(2, 2);
    main_->background->setFocus();

    Press(main_->background, Qt::Key_Right);
    EXPECT_EQ(X(), 3);
    ASSERT_NE(main_->MessageFrame, nullptr);
    EXPECT_TRUE(main_->MessageFrame->isVisible());
    EXPECT_TRUE(Game().Flags.unloaded());

    // While the message is open the arrows do nothing.
    Press(main_->background, Qt::Key_Right);
    EXPECT_EQ(X(), 3);

    platform::AdvanceVirtualClock(1000);  // the typewriter ends the text
    Press(main_->background, Qt::Key_Space);
    EXPECT_FALSE(main_->MessageFrame->isVisible());
    EXPECT_FALSE(Game().Flags.unloaded());
    Press(main_->background, Qt::Key_Right);
    EXPECT_EQ(X(), 4);
}

TEST_F(KeyboardWindowTest, LookingAtAPileMarksNothingSoItLiesThereOnTheNextVisit) {
    MapFile map = SampleMap(20, 15);
    PileRecord pile;
    pile.variable = "&chest";
    pile.entries = {PileEntry{"Potion", "2"}};
    pile.location = "2;2";
    map.piles = {pile};
    Play("\\maps\\p.mvm", map);
    Place(2, 2);
    main_->Form_KeyDown(LetterKey('G'), 0);
    ASSERT_EQ(main_->lstGI->count(), 1);
    EXPECT_EQ(Game().Player.UserVariables.text(), "|chest=0");
    main_->Form_KeyDown(LetterKey('C'), 0);

    Play("\\maps\\a.mvm", SampleMap(20, 15));
    Play("\\maps\\p.mvm", map);
    EXPECT_EQ(Game().Level.PileGrid.Get(2, 2), BuildPileEntries(pile.entries));
}

TEST_F(KeyboardWindowTest, FramesOfTheMapOpenAndCloseByTheirKeys) {
    main_->Form_KeyDown(LetterKey('I'), 0);
    EXPECT_TRUE(main_->inventoryframe->isVisible());
    EXPECT_TRUE(Game().Flags.unloaded());
    // The equipment list takes the keys, so Up and Down choose in it.
    EXPECT_EQ(main_->focusWidget(), static_cast<QWidget*>(main_->inventorylistbox));
    main_->Form_KeyDown(kKeyRight, 0);  // the map is not free
    EXPECT_EQ(X(), 2);
    main_->Form_KeyDown(LetterKey('C'), 0);
    EXPECT_FALSE(main_->inventoryframe->isVisible());
    EXPECT_FALSE(Game().Flags.unloaded());

    main_->Form_KeyDown(LetterKey('P'), 0);
    EXPECT_TRUE(main_->PlayerInfoFrame->isVisible());
    main_->Form_KeyDown(LetterKey('C'), 0);
    EXPECT_FALSE(main_->PlayerInfoFrame->isVisible());
    EXPECT_FALSE(Game().Flags.unloaded());

    // G on a cell without a pile opens the empty ground frame; C closes it.
    main_->Form_KeyDown(LetterKey('G'), 0);
    EXPECT_TRUE(main_->GIFrame->isVisible());
    main_->Form_KeyDown(LetterKey('C'), 0);
    EXPECT_FALSE(main_->GIFrame->isVisible());
    main_->Form_KeyDown(kKeyRight, 0);
    EXPECT_EQ(X(), 3);
}

}  // namespace
}  // namespace mv::test
