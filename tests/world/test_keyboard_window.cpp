// The game window's keyboard: keys are seen before the focused control,
// which gets those that ran no command, and the keyboard's own commands
// open and close the frames of the map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "platform/system/clock.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "tests/support/typing.h"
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

    // A letter the game has no command for reaches the box; one that ran a
    // command reaches nothing else. Shift makes no difference to the game.
    Press(box, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    EXPECT_EQ(box->text(), QStringLiteral("k"));
    Press(box, Qt::Key_G, Qt::ShiftModifier, QStringLiteral("G"));
    EXPECT_EQ(box->text(), QStringLiteral("k"));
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

// A carried item or a pile's item: name, uses, no requirement or event,
// droppable.
std::string ItemRecord(const std::string& name, const std::string& uses) {
    return name + "\xD6" + uses + "\xD6\xD6\xD6" "1\xD6" "1";
}

// Keys pressed as the desktop delivers them, each to the control that has the
// focus: U, D and P act on the line the player chose in the list, and with no
// line chosen on nothing (a list marks a row when it takes the focus from the
// keyboard, but marks no choice). After F the arrows choose in the item list;
// after G in the ground list.
TEST_F(KeyboardWindowTest, UseDropAndPickUpActOnTheLineChosenAndOnNothingWithoutOne) {
    const std::string carried = "/" + ItemRecord("Potion", "3") + "/" + ItemRecord("Bread", "2") + "/" +
                                ItemRecord("Torch", "1");
    const std::string pile = "\x83" + ItemRecord("Rope", "1") + "\xA7" "2" "\x83" + ItemRecord("Lamp", "2") + "\xA7" "2";
    struct Case {
        const char* keys;  // letters, and 'v' for the Down arrow
        std::string itemsAfter;
        std::string pileAfter;
    };
    const Case cases[] = {
        {"FU", carried, pile},
        {"FD", carried, pile},
        {"GP", carried, pile},
        {"FvvvU", "/" + ItemRecord("Potion", "3") + "/" + ItemRecord("Bread", "2"), pile},
        {"FvvD", "/" + ItemRecord("Potion", "3") + "/" + ItemRecord("Torch", "1"), pile + "\x83" + ItemRecord("Bread", "2") + "\xA7" "2"},
        {"GvvP", carried + "/" + ItemRecord("Lamp", "2"), "\x83" + ItemRecord("Rope", "1") + "\xA7" "2"},
    };
    main_->activateWindow();
    QApplication::setActiveWindow(main_.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        GameState& g = Game();
        g.Player.PlayerItems = carried;
        g.Level.PileGrid.Set(2, 2, pile);
        main_->UpdateStats();
        main_->background->setFocus();
        const std::string keys = c.keys;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Up to the command, the list opened by the first key keeps the keys.
            if (i + 1 == keys.size()) {
                QListWidget* list = keys[0] == 'F' ? main_->lstPItems : main_->lstGI;
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(list));
            }
            if (keys[i] == 'v') PressKey(Qt::Key_Down);
            else PressLetter(keys[i]);
        }
        EXPECT_EQ(g.Player.PlayerItems, c.itemsAfter);
        EXPECT_EQ(g.Level.PileGrid.Get(2, 2), c.pileAfter);
        // Back to the map: C closes the ground frame, any other key gives
        // the item list's keys back.
        PressLetter('C');
        PressKey(Qt::Key_Escape);
        PressKey(Qt::Key_Escape);
        ASSERT_FALSE(g.Flags.ListFocus);
        ASSERT_FALSE(g.Flags.unloaded());
    }
}

// Opens "&Main" with the mouse, as a player clicks its title.
void ClickMainMenu(Main& main) {
    const QPoint title = main.menuBar->actionGeometry(main.mnuMain->menuAction()).center();
    QMouseEvent press(QEvent::MouseButtonPress, title, main.menuBar->mapToGlobal(title), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.menuBar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, title, main.menuBar->mapToGlobal(title), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(main.menuBar, &release);
    // The menu's window is shown and active before the next key, as on the
    // desktop (the offscreen platform activates it from the event loop).
    QCoreApplication::processEvents();
}

// A menu takes the keys only while it is open. Closed with Escape, it leaves
// nothing on the menu bar for the next key: the arrows walk, and Return runs
// no entry. A letter typed in the open menu closes it and is the game's key,
// as on the map: O shows the options, and Return then presses their "Done".
TEST_F(KeyboardWindowTest, AClosedMenuGivesTheKeysBackToTheMap) {
    main_->activateWindow();
    QApplication::setActiveWindow(main_.get());
    main_->background->setFocus();

    ClickMainMenu(*main_);
    ASSERT_TRUE(main_->mnuMain->isVisible());
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(main_->mnuMain->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(main_->menuBar->activeAction(), nullptr) << "the menu's title stays highlighted";
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Y(), 3);
    EXPECT_FALSE(main_->mnuMain->isVisible()) << "the arrow dropped the menu open";
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Y(), 4);
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(main_->mnuMain->isVisible());
    EXPECT_TRUE(main_->NewGameFrame->isHidden());

    ClickMainMenu(*main_);
    ASSERT_TRUE(main_->mnuMain->isVisible());
    PressLetter('O');
    EXPECT_TRUE(main_->optionsframe->isVisible());
    EXPECT_FALSE(main_->mnuMain->isVisible()) << "the menu stays open after its entry ran";
    QCoreApplication::processEvents();
    EXPECT_EQ(main_->menuBar->activeAction(), nullptr);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(main_->optionsframe->isHidden()) << "Return did not press the options' Done";
    EXPECT_TRUE(main_->NewGameFrame->isHidden()) << "Return ran the highlighted entry";
    EXPECT_FALSE(main_->mnuMain->isVisible());
    EXPECT_FALSE(Game().Flags.unloaded());
}

}  // namespace
}  // namespace mv::test
