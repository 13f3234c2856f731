// Who holds the focus on a real desktop: the game window hands it to the
// battle, the waiting upgrade and the notice; a level-up in a battle plays
// through to its end with keys typed and "Upgrade!" clicked.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/system/clock.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

using FocusChainTest = DesktopFixture;

bool ActiveWithFocusIn(QWidget* window, QWidget* control) {
    return window->isActiveWindow() && QApplication::focusWidget() == control;
}

TEST_F(FocusChainTest, LevelUpInABattlePlaysThroughWithTypedPointsAndUpgrade) {
    GameState& g = Game();
    BattleScreen& b = StartBattle(true);
    ASSERT_TRUE(SettlesActive(&b)) << "the battle window comes up active";

    ASSERT_TRUE(PressKeys("a"));
    ASSERT_TRUE(WaitFor([&] { return g.Flags.LevelUpPending; }));
    UpdateCharacter* upgrade = UpdateCharacter::Existing();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ActiveWithFocusIn(upgrade, upgrade->elements[0]); }))
        << "the upgrade window takes the focus, in its first entry";

    ASSERT_TRUE(SettlesActive(upgrade)) << "the upgrade window keeps the focus";

    // Activating the battle window or the game window hands the focus on to
    // the upgrade window, which keeps it.
    for (QWidget* w : {static_cast<QWidget*>(&b), static_cast<QWidget*>(main_.get())})
        EXPECT_TRUE(HandsFocusOn(w, upgrade)) << "after activating " << w->windowTitle().toStdString();

    // The points arrive where they are typed, and "Upgrade!" responds.
    ASSERT_TRUE(PressKeys("1 Tab 1 Tab 1"));
    ASSERT_TRUE(WaitFor([&] { return upgrade->lblpointsleft->text() == "0"; }))
        << "points left " << upgrade->lblpointsleft->text().toStdString();
    ASSERT_TRUE(Click(upgrade->cmdcreate));
    ASSERT_TRUE(WaitFor([&] { return !g.Flags.LevelUpPending && b.endfight; }));
    EXPECT_EQ(g.Player.PlayerStrength.asNumber(), 11);
    EXPECT_EQ(g.Player.PlayerDefence.asNumber(), 1);

    // Space, typed into whichever window now has the focus, ends the battle.
    ASSERT_TRUE(SettlesActive(&b)) << "the battle window has the focus back";
    ASSERT_TRUE(PressKeys("space"));
    ASSERT_TRUE(WaitFor([&] { return !g.Flags.InCombat; }));
    EXPECT_TRUE(WaitFor([&] { return ActiveWithFocusIn(main_.get(), main_->background); }))
        << "the map view has the keys after the battle";
}

TEST_F(FocusChainTest, DuringABattleTheGameAndBattleWindowsHandTheFocusToTheBattleAndItsNotice) {
    BattleScreen& b = StartBattle(false);
    EXPECT_TRUE(HandsFocusOn(main_.get(), &b)) << "the game window hands the focus to the battle";

    b.ShowPopup("You cannot flee!", "Morvane");
    PopupBox& notice = PopupBox::Get();
    ASSERT_TRUE(SettlesActive(&notice));
    for (QWidget* w : {static_cast<QWidget*>(&b), static_cast<QWidget*>(main_.get())})
        EXPECT_TRUE(HandsFocusOn(w, &notice)) << "after activating " << w->windowTitle().toStdString();

    ASSERT_TRUE(PressKeys("Return"));
    ASSERT_TRUE(WaitFor([] { return !PopupBox::IsOpen(); }));
    platform::AdvanceVirtualClock(1);
    EXPECT_FALSE(b.batbusy);
    EXPECT_TRUE(SettlesActive(&b)) << "the battle has the keys again";
}

TEST_F(FocusChainTest, NoticeOverTheGameWindowTakesTheFocusAndGivesItBackToTheMapView) {
    GameState& g = Game();
    main_->ShowPopup("Hello", "Morvane");
    PopupBox& notice = PopupBox::Get();
    ASSERT_TRUE(WaitFor([&] { return ActiveWithFocusIn(&notice, notice.cmdclosepopup); }));

    // Activating the game window hands the focus on to the notice.
    EXPECT_TRUE(HandsFocusOn(main_.get(), &notice));

    ASSERT_TRUE(PressKeys("Return"));
    ASSERT_TRUE(WaitFor([] { return !PopupBox::IsOpen(); }));
    platform::AdvanceVirtualClock(1);
    EXPECT_FALSE(g.Flags.unloaded());
    EXPECT_TRUE(WaitFor([&] { return ActiveWithFocusIn(main_.get(), main_->background); }));
}

// An answer that cannot be taken keeps the prompt open under its notice:
// closed from the keyboard, the notice gives the keys back to the answers,
// and another one is chosen and taken with them.
TEST_F(FocusChainTest, AfterTheNoticeOfAnAnswerThatCannotBeTakenTheKeysChooseAnother) {
    GameState& g = Game();
    main_->EventActions("*Well?;:Try (\\events\\gone.mve):Leave (Index)^8*Queued;body;v^9");
    ASSERT_TRUE(WaitFor([&] { return ActiveWithFocusIn(main_.get(), main_->lstAnswers); }));
    ASSERT_TRUE(PressKeys("a"));
    PopupBox& notice = PopupBox::Get();
    ASSERT_TRUE(WaitFor([&] { return ActiveWithFocusIn(&notice, notice.cmdclosepopup); }));
    EXPECT_TRUE(main_->PromptFrame->isVisible());

    ASSERT_TRUE(PressKeys("Return"));
    ASSERT_TRUE(WaitFor([] { return !PopupBox::IsOpen(); }));
    platform::AdvanceVirtualClock(1);
    ASSERT_TRUE(WaitFor([&] { return ActiveWithFocusIn(main_.get(), main_->lstAnswers); }));
    ASSERT_TRUE(PressKeys("Down"));
    ASSERT_TRUE(WaitFor([&] { return main_->lstAnswers->currentRow() == 1; }));
    ASSERT_TRUE(PressKeys("a"));
    EXPECT_TRUE(WaitFor([&] { return main_->PromptFrame->isHidden(); }));
    EXPECT_EQ(g.Player.JournalText, "\xA3" "Queued;body;v");
    EXPECT_FALSE(g.Flags.unloaded());
}

TEST_F(FocusChainTest, BattleUpgradeAndCharacterWindowsOpenCentredInFrontOfTheGameWindow) {
    const QPoint centre = main_->frameGeometry().center();
    // `across`: centred across the game window only, its height placed otherwise.
    const auto check = [&](QWidget* w, bool across = false) {
        const std::string title = w->windowTitle().toStdString();
        EXPECT_TRUE(WaitFor([&] { return w->isVisible() && StackIndex(w) > StackIndex(main_.get()); }))
            << title << " is behind the game window";
        QPoint offset = w->frameGeometry().center() - centre;
        if (across) offset.setY(0);
        EXPECT_LE(offset.manhattanLength(), 40) << title << " is off the middle by " << offset.x() << ", " << offset.y();
    };
    BattleScreen& b = StartBattle(true);
    check(&b);
    ASSERT_TRUE(SettlesActive(&b)) << "the battle window has the keys";
    ASSERT_TRUE(PressKeys("a"));
    ASSERT_TRUE(WaitFor([] { return UpdateCharacter::Existing() != nullptr; }));
    // The upgrade goes below the battle log, whose last line tells the level gained.
    UpdateCharacter* upgrade = UpdateCharacter::Existing();
    check(upgrade, true);
    ASSERT_TRUE(SettledOnDesktop(upgrade));
    EXPECT_GT(upgrade->frameGeometry().top(), b.events->mapToGlobal(QPoint(0, b.events->height())).y())
        << "upgrade " << upgrade->frameGeometry().height() << " high, battle window at " << b.geometry().top()
        << ", screen " << upgrade->screen()->availableGeometry().height();
    UpdateCharacter::Unload();
    delete BattleScreen::Existing();

    Game().Flags.InCombat = false;
    Game().Flags.LevelUpPending = false;
    Game().Player.PlayerHP = GameValue::Number(0);
    // With a vantor played, the death brings up its character window over the game.
    Game().Vantor.GameVantor = "Isle\x83Tale\x83:\\e.mvc:\\i.mvc:\\s.mvc:\\n.mvc:\\maps\\isle.mvm\x83:Elf\x83"
                               "0\x83" "10\x83:5:5:20:10:1:3:3\xA3:1:1:1:1:1:1:1\x83" "2\x83" "1\x83Rowan";
    main_->CheckForDeath();
    ASSERT_NE(Welcome::Existing(), nullptr);
    check(Welcome::Existing());
}

}  // namespace
}  // namespace mv::test
