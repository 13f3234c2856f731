// The stat-upgrade window driven as the player would, with the battle's
// level-up check standing in for the battle window.
#include <gtest/gtest.h>

#include <cmath>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "tests/state/game_fixture.h"
#include "tests/support/label_fit.h"
#include "tests/support/typing.h"

namespace mv {
namespace {

// Every stat starts at a different value, so each row of the window can be told apart by what it
// shows. The vantor grants 3 points per level.
class UpdateCharacterTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerState& p = Game().Player;
        p.PlayerName = GameValue::Text("Ann");
        p.PlayerRace = GameValue::Text("Elf");
        p.PlayerStrength = GameValue::Number(5);
        p.PlayerDefence = GameValue::Number(4);
        p.PlayerHP = GameValue::Number(2);
        p.PlayerMaxHP = GameValue::Number(20);
        p.PlayerSP = GameValue::Number(0);
        p.PlayerMaxSP = GameValue::Number(10);
        p.PlayerSpeed = GameValue::Number(3);
        p.PlayerAgility = GameValue::Number(2);
        p.PlayerSpellpower = GameValue::Number(7);
        p.PlayerLevel = GameValue::Number(1);
        Game().Vantor.ExpStats = GameValue::Number(3);
        // The first hook runs the level-up check below after an upgrade. The second is left empty
        // here; the last test uses it to count hand-backs of focus to the battle.
        UpdateCharacter::SetBattleHooks({[this] { BattleCheck(); }, {}});
    }
    // The battle window's level-up check: one level when the experience
    // suffices and none waits, else the battle is over.
    void BattleCheck() {
        PlayerState& p = Game().Player;
        if (Game().Flags.LevelUpPending) return;
        const double toNext = p.ExpToNextLevel.asNumber();
        if (toNext > 0) {
            battleOver_ = true;
            return;
        }
        const double level = p.PlayerLevel.asNumber() + 1;
        // Example: at level 1 with -2500 to next, the level becomes 2 and the value 2000 - 2500 =
        // -500. That is still not positive, so the next check goes to level 3 with 3000 - 500 =
        // 2500.
        p.ExpToNextLevel = GameValue::Number(1000 * level - std::abs(toNext));
        p.PlayerLevel = GameValue::Number(level);
        Game().Flags.LevelUpPending = true;
        UpdateCharacter::Get().show();
    }
    void TearDown() override {
        UpdateCharacter::SetBattleHooks({});
        UpdateCharacter::Unload();
        // Flushing deferred deletions makes the unloaded window go before the fixture tears the
        // game down, so no window outlives its test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GameFixture::TearDown();
    }
    static void Type(UpdateCharacter& w, const std::array<const char*, 7>& entries) {
        // setText fills the seven boxes in order, Strength first, without typing keys.
        for (std::size_t i = 0; i < entries.size(); ++i) w.elements[i]->setText(QString::fromLatin1(entries[i]));
    }
    bool battleOver_ = false;
};

TEST_F(UpdateCharacterTest, LoadShowsThePlayerAndCountsThePoints) {
    Game().Vantor.ExpStats = GameValue::Number(2.5);
    UpdateCharacter& w = UpdateCharacter::Get();
    EXPECT_EQ(w.windowTitle(), "Upgrade Your Stats");
    EXPECT_EQ(w.txtName->text(), "Ann");
    EXPECT_EQ(w.race->text(), "Elf");
    // The left-hand column shows the current stats. The entry boxes start empty.
    EXPECT_EQ(w.prevelements[2]->text(), "20") << "hit points show their maximum";
    EXPECT_EQ(w.prevelements[4]->text(), "3") << "index 4 is Speed";
    EXPECT_EQ(w.prevelements[6]->text(), "7") << "index 6 is Skill Power";
    EXPECT_EQ(w.lblpointsleft->text(), "2") << "2.5 goes to the even neighbour";
    EXPECT_EQ(w.elements[0]->text(), "");
    w.show();
    EXPECT_EQ(test::LabelsCutOff(w), std::vector<std::string>{});

    w.elements[0]->setText("17");
    EXPECT_EQ(w.elements[0]->text(), "1") << "one character per entry";
    w.elements[1]->setText("-");
    EXPECT_EQ(w.lblpointsleft->text(), "2") << "1.5 goes to the even neighbour";
}

// Keys meant for the battle, pressed as the window opens, do not go into its
// focused box; the digits typed next do.
TEST_F(UpdateCharacterTest, TheStatBoxesTakeDigitsOnly) {
    Game().Vantor.ExpStats = GameValue::Number(3);
    UpdateCharacter& w = UpdateCharacter::Get();
    w.show();
    // OtherFocusReason gives the box focus the way a click would, not as the window's activation.
    test::GiveFocus(w.elements[0], Qt::OtherFocusReason);
    test::TypeText(QStringLiteral(" a"));
    // A space and a letter are refused: only digits enter the box.
    EXPECT_EQ(w.elements[0]->text(), "");
    test::TypeText(QStringLiteral("2"));
    test::TypeText(QStringLiteral("3"));
    EXPECT_EQ(w.elements[0]->text(), "3") << "a digit typed into the full box replaces it";
    // Three points granted and 3 entered leaves 0.
    EXPECT_EQ(w.lblpointsleft->text(), "0");
}

// "Upgrade!" is the window's main button: Return in a stat box presses it.
TEST_F(UpdateCharacterTest, ReturnPressesUpgrade) {
    Game().Flags.LevelUpPending = true;
    // A positive value to the next level means the battle check after the upgrade ends the battle
    // instead of levelling again.
    Game().Player.ExpToNextLevel = GameValue::Number(500);
    UpdateCharacter& w = UpdateCharacter::Get();
    w.show();
    test::GiveFocus(w.elements[0], Qt::OtherFocusReason);
    test::TypeText(QStringLiteral("3"));
    test::PressKey(Qt::Key_Return);
    EXPECT_FALSE(Game().Flags.LevelUpPending);
    // A finished upgrade unloads the window, so none exists afterwards.
    EXPECT_EQ(UpdateCharacter::Existing(), nullptr);
    EXPECT_EQ(Game().Player.PlayerStrength.asNumber(), 8);
}

TEST_F(UpdateCharacterTest, UpgradeRefusesUnusedAndExtraPoints) {
    struct Case {
        const char* what;
        std::array<const char*, 7> entries;
        const char* notice;
    };
    const Case cases[] = {
        {"one point left", {"1", "1", "", "", "", "", ""}, "Please use all available points!"},
        {"more than granted", {"9", "9", "9", "9", "9", "9", "9"}, "You are using too many points!"},
    };
    // Each case loads a fresh window, because the one before is unloaded at the end of the loop.
    for (const Case& c : cases) {
        Game().Flags.LevelUpPending = true;
        UpdateCharacter& w = UpdateCharacter::Get();
        w.show();
        Type(w, c.entries);
        w.cmdcreate->click();
        ASSERT_TRUE(PopupBox::IsOpen()) << c.what;
        EXPECT_EQ(PopupBox::Get().text(), c.notice) << c.what;
        EXPECT_EQ(PopupBox::Get().caption(), "Morvane") << c.what;
        EXPECT_FALSE(Game().Flags.mainbusy()) << c.what;
        EXPECT_TRUE(w.isVisible()) << c.what;
        EXPECT_EQ(Game().Player.PlayerStrength.asNumber(), 5) << c.what;
        EXPECT_TRUE(Game().Flags.LevelUpPending) << c.what;

        // Valid entries are typed, yet the click is ignored while the notice is open.
        Type(w, {"1", "1", "1", "", "", "", ""});
        w.cmdcreate->click();
        EXPECT_TRUE(w.isVisible()) << "inert while the notice is open: " << c.what;
        PopupBox::Get().cmdclosepopup->click();
        // After the notice closes, one tick of the virtual clock is enough for the window's popup
        // timer to stop.
        platform::AdvanceVirtualClock(1);
        EXPECT_FALSE(w.popupdisplay.Running());
        UpdateCharacter::Unload();
    }
}

TEST_F(UpdateCharacterTest, ExperienceForTwoLevelsOpensTheWindowAgainAfterTheFirstUpgrade) {
    GameState& g = Game();
    g.Flags.InCombat = true;
    // -2500 is enough for two levels; the trace is at the experience line of BattleCheck.
    g.Player.ExpToNextLevel = GameValue::Number(-2500);
    g.Battle.EnemyLowHPDone = true;
    g.Battle.TempAttack = GameValue::Number(3);
    BattleCheck();
    ASSERT_NE(UpdateCharacter::Existing(), nullptr);
    EXPECT_EQ(g.Player.PlayerLevel.asNumber(), 2);

    UpdateCharacter* first = UpdateCharacter::Existing();
    // One point to Strength and two to Skill Power: 5 becomes 6 and 7 becomes 9.
    Type(*first, {"1", "", "", "", "", "", "2"});
    first->cmdcreate->click();
    EXPECT_EQ(g.Player.PlayerStrength.asNumber(), 6);
    EXPECT_EQ(g.Player.PlayerSpellpower.asNumber(), 9);
    EXPECT_EQ(g.Player.PlayerHP.asNumber(), 20) << "hit points full although their maximum did not grow";
    EXPECT_EQ(g.Player.PlayerSP.asNumber(), 10);
    // The upgrade also resets these battle fields, set above to show the change.
    EXPECT_FALSE(g.Battle.EnemyLowHPDone);
    EXPECT_EQ(g.Battle.TempAttack, GameValue::Number(0));
    EXPECT_FALSE(battleOver_);

    // The second level waits in a window loaded afresh.
    UpdateCharacter* second = UpdateCharacter::Existing();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(g.Flags.LevelUpPending);
    EXPECT_EQ(g.Player.PlayerLevel.asNumber(), 3);
    EXPECT_EQ(second->elements[0]->text(), "");
    EXPECT_EQ(second->prevelements[0]->text(), "6");
    // The new window counts a fresh 3 points for the second level, with its entries empty and the
    // upgraded Strength shown.
    EXPECT_EQ(second->lblpointsleft->text(), "3");

    Type(*second, {"", "", "", "", "3", "", ""});
    second->cmdcreate->click();
    EXPECT_EQ(g.Player.PlayerSpeed.asNumber(), 6);
    EXPECT_FALSE(g.Flags.LevelUpPending);
    EXPECT_EQ(UpdateCharacter::Existing(), nullptr);
    EXPECT_TRUE(battleOver_) << "no third level: the battle is over";
}

// A vantor may grant no points per level, or fewer than none: the level-up
// still ends, with the entries left empty.
TEST_F(UpdateCharacterTest, NothingToPlaceIsAcceptedAtOnce) {
    // With 0 or -5 points per level, pressing Upgrade on empty boxes is accepted at once, and HP
    // is refilled to the maximum of 20.
    for (const double perLevel : {0.0, -5.0}) {
        SCOPED_TRACE(perLevel);
        Game().Vantor.ExpStats = GameValue::Number(perLevel);
        Game().Flags.LevelUpPending = true;
        Game().Flags.InCombat = true;
        Game().Player.ExpToNextLevel = GameValue::Number(500);
        Game().Player.PlayerHP = GameValue::Number(2);
        // Get() loads the window without showing it; the button still works.
        UpdateCharacter::Get().cmdcreate->click();
        EXPECT_FALSE(PopupBox::IsOpen());
        EXPECT_FALSE(Game().Flags.LevelUpPending);
        EXPECT_EQ(UpdateCharacter::Existing(), nullptr);
        EXPECT_EQ(Game().Player.PlayerHP.asNumber(), 20);
        EXPECT_EQ(Game().Player.PlayerStrength.asNumber(), 5);
    }
}

TEST_F(UpdateCharacterTest, OnlyTheWindowItselfTakingTheFocusHandsItToTheBattleNeverItsActivation) {
    int handed = 0;
    UpdateCharacter::SetBattleHooks({[this] { BattleCheck(); }, [&handed] { ++handed; }});
    Game().Flags.InCombat = true;
    Game().Flags.LevelUpPending = true;
    UpdateCharacter& w = UpdateCharacter::Get();
    w.show();

    // Focus from activation calls no hook. Only focus taken for another reason calls the second
    // hook.
    QFocusEvent activated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&w, &activated);
    EXPECT_EQ(handed, 0) << "the battle window's activation hands the focus here: no answer";
    QFocusEvent taken(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&w, &taken);
    EXPECT_EQ(handed, 1);

    // The close box leaves the points to be placed, and says so.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(UpdateCharacter::Existing(), &w);
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "Place your points and press Upgrade! first.");
    PopupBox::Get().cmdclosepopup->click();
}

}  // namespace
}  // namespace mv
