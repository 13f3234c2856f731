// The player's panels in the game window: the refresh, the stats frame with
// the worn bonuses, the level-up and death checks, the carried items' use
// and drop, the skills list and the inventory's close command.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "formats/saved_event_file.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/panel_colours.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"
#include "tests/support/decimal_bonuses.h"
#include "tests/support/caption_contrast.h"
#include "tests/support/label_fit.h"
#include "tests/support/tab_walk.h"
#include "tests/support/typing.h"
#include "tests/world/movement_fixture.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

// Shorthands for numeric and text game values, used to fill the player's fields.
GameValue N(double n) { return GameValue::Number(n); }
GameValue T(const std::string& t) { return GameValue::Text(t); }

// Unlike the item helper of the item-rules tests, this one takes no requirements: the two
// separators back to back leave that field empty.
std::string Item(const std::string& name, const std::string& uses, const std::string& events = "",
                 const std::string& canDrop = "1") {
    return name + "\xD6" + uses + "\xD6\xD6" + events + "\xD6" + canDrop + "\xD6" "1";
}

// Reads every line of a list in row order, so a whole list can be compared in one expectation.
std::vector<std::string> Lines(const QListWidget* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

// Loads a 20 by 15 sample map, shows the window and gives the player known stats, equipment, items
// and skills, so each panel has fixed figures to check.
class PlayerWindowTest : public MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        Play("\\maps\\a.mvm", SampleMap(20, 15));
        main_->show();
        PlayerState& p = Game().Player;
        p.PlayerRace = T("Elf");
        p.PlayerLevel = N(1);
        p.PlayerStrength = N(10);
        p.PlayerDefence = N(4);
        p.PlayerAgility = N(6);
        p.PlayerSpeed = N(7);
        p.PlayerSpellpower = N(3);
        p.PlayerHP = N(10);
        p.PlayerMaxHP = N(30);
        p.PlayerSP = N(0);
        p.PlayerMaxSP = N(0);
        p.PlayerGold = N(25);
        p.ExpToNextLevel = N(500);
        // The weapon's bonus "|Might:0:5" raises the first stat by 5 while the stats frame is
        // open: strength is shown as 15 although it is stored as 10.
        p.Weapon = {T("Fists"), N(1), N(99), N(99), {}, "|Might:0:5"};
        p.Armour = {T("Light Clothes"), N(1), N(99), N(99), {}, ""};
        p.Shield = {T("None"), N(0), N(0), N(0), {}, ""};
        p.Helmet = {T("None"), N(0), N(0), N(0), {}, ""};
        // The gloves carry a bonus too, so the stats frame raises more than one stat at once and
        // has to take each of them off again.
        p.Gloves = {T("None"), N(0), N(0), N(0), {}, "|Clumsy:6:2"};
        p.Boots = {T("Boots"), N(1), N(99), N(99), {}, ""};
        // Potion(3) can be used and dropped; Seal(1) has "0" as its last settable field and cannot
        // be dropped.
        p.PlayerItems = "/" + Item("Potion", "3") + "/" + Item("Seal", "1", "", "0");
        // Two equipment records: only the sword appears in the inventory list as "Short
        // Sword-Sword (18/20)"; the Fireball record does not.
        p.PlayerEquipment = "*Sword:Short Sword:5:18/|a:0:1/#20^1*Fireball:3:1:Dam:4^2";
        // Two skills, listed as "Fireball-Dam" and "Mend-HP" by name and kind.
        p.PlayerSkills = "/Fireball:3:1:Dam:4/Mend:2:2:HP:5";
    }
    void TearDown() override {
        // The upgrade and welcome windows are singletons that some tests open; they are unloaded
        // and the pending deferred deletes are delivered before the fixture's own teardown, so
        // nothing is destroyed after the window it belongs to.
        UpdateCharacter::Unload();
        Welcome::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MovementFixture::TearDown();
    }
    void Select(QListWidget* list, const std::string& line) {
        // Exact text match; a missing line fails the assertion, which in this void helper ends
        // only the helper, not the calling test.
        const auto found = list->findItems(QString::fromStdString(line), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << line;
        // The line is clicked through ClickLine rather than only having its row set, so whatever
        // the window does on a click also runs.
        ClickLine(list, list->row(found.front()));
    }
    static void CloseNotice() {
        // Every notice is closed by its own close button and then one step of the virtual clock,
        // as in the journal test further down.
        PopupBox::Get().cmdclosepopup->click();
        platform::AdvanceVirtualClock(1);
    }
    // Reads the text of plabels[i], the figures of the side panel and of the stats frame.
    std::string Label(int i) const { return main_->plabels[i]->text().toStdString(); }
};

TEST_F(PlayerWindowTest, TheRefreshWritesThePanelsAndTheLists) {
    main_->UpdateStats();
    EXPECT_EQ(Label(0), "Ayla");
    // HP over max HP as "10 / 30".
    EXPECT_EQ(Label(9), "10 / 30");
    EXPECT_EQ(Label(14), "9 To 13");
    EXPECT_EQ(Label(23), "1.00 %");
    // The refresh also writes a derived value into the state, not just into the labels.
    EXPECT_EQ(Game().Player.CombatMastery, N(1));
    EXPECT_EQ(main_->plabels[4]->toolTip().toStdString(), "Fists Damage: 1");
    // plabels[6] gets an empty tool tip while plabels[4] gets the weapon's name and damage.
    EXPECT_EQ(main_->plabels[6]->toolTip().toStdString(), "");
    EXPECT_EQ(main_->lblPStats[2]->text().toStdString(), "25");
    EXPECT_EQ(main_->lblPStats[2]->toolTip().toStdString(), "25");
    // With HP 10 of 30 the bar is 64 pixels wide; max SP 0 gives an SP bar of width 0.
    EXPECT_EQ(main_->HPInd->width() * 15, 960);
    EXPECT_EQ(main_->SPInd->width(), 0);
    EXPECT_EQ(main_->ExpInd->width() * 15, 1440);
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Potion(3)", "Seal(1)"}));
    EXPECT_EQ(Lines(main_->inventorylistbox), (std::vector<std::string>{"Short Sword-Sword (18/20)"}));
    EXPECT_EQ(Lines(main_->lstpspells), (std::vector<std::string>{"Fireball-Dam", "Mend-HP"}));

    // The carried-items list keeps its selection while the items stay the same.
    main_->lstPItems->setCurrentRow(1);
    // The gold changes but the items do not, so the list is not rebuilt and row 1 stays selected.
    Game().Player.PlayerGold = N(40);
    main_->UpdateStats();
    EXPECT_EQ(main_->lstPItems->currentRow(), 1);

    // With the intro on screen only the frames and the inventory are written.
    main_->introframe->show();
    // Label 27 takes the new gold 99, but lblPStats[2] keeps 40 and the carried list keeps its 2
    // lines although the items were cleared.
    Game().Player.PlayerGold = N(99);
    Game().Player.PlayerItems.clear();
    main_->UpdateStats();
    EXPECT_EQ(Label(27), "99");
    EXPECT_EQ(main_->lblPStats[2]->text().toStdString(), "40");
    EXPECT_EQ(main_->lstPItems->count(), 2);
}

TEST_F(PlayerWindowTest, TheStatsFrameWearsTheBonusesOnlyWhileItIsOpen) {
    const QColor brightRed(255, 0, 0), normalRed(192, 0, 0), brightBlue(0, 0, 255), normalBlue(0, 0, 192);
    // Two rounds show that opening and closing the frame can be repeated and gives the same
    // figures each time.
    for (int round = 0; round < 2; ++round) {
        main_->Form_KeyDown(LetterKey('P'), 0);
        ASSERT_TRUE(main_->PlayerInfoFrame->isVisible());
        // While the frame is open the window counts as blocked.
        EXPECT_TRUE(Game().Flags.unloaded());
        EXPECT_EQ(Label(2), "15");
        EXPECT_EQ(Label(26), "4");
        // The hit range goes from "9 To 13" at refresh to "13 To 19" with strength raised from 10
        // to 15.
        EXPECT_EQ(Label(14), "13 To 19");  // the hit range counts the raised strength
        // A stat raised by a bonus is drawn in the bright colour; plabels[3], which gets no raise,
        // keeps the normal blue.
        EXPECT_EQ(TextColour(main_->plabels[2]), brightRed);
        EXPECT_EQ(TextColour(main_->plabels[14]), brightRed);
        EXPECT_EQ(TextColour(main_->plabels[26]), brightBlue);
        EXPECT_EQ(TextColour(main_->plabels[3]), normalBlue);

        main_->Form_KeyDown(LetterKey('C'), 0);
        EXPECT_FALSE(main_->PlayerInfoFrame->isVisible());
        EXPECT_FALSE(Game().Flags.unloaded());
        // Closing takes the bonuses off: the stored stats are back at 10 and 6.
        EXPECT_EQ(Game().Player.PlayerStrength, N(10));
        EXPECT_EQ(Game().Player.PlayerAgility, N(6));
        // After closing, every figure is back in its plain colour, the raised ones included.
        for (int i : {2, 14, 25}) EXPECT_EQ(TextColour(main_->plabels[i]), normalRed) << i;
        for (int i : {3, 15, 26}) EXPECT_EQ(TextColour(main_->plabels[i]), normalBlue) << i;
    }
}

TEST_F(PlayerWindowTest, DecimalBonusesComeOffExactlyEveryTimeTheStatsFrameCloses) {
    // Random decimal bonuses on every piece, the frame opened and closed many
    // times: each close gives every stat back exactly, and the open frame
    // shows the worn stats as plain short decimals.
    std::mt19937 draws(2604);
    PlayerState& p = Game().Player;
    for (int round = 0; round < 40; ++round) {
        GiveDecimalBonuses(p, draws, 99);
        // A copy of the whole player before the cycles, to compare each stat exactly afterwards.
        const PlayerState before = p;
        for (int cycle = 0; cycle < 3; ++cycle) {
            main_->Form_KeyDown(LetterKey('P'), 0);
            ASSERT_TRUE(main_->PlayerInfoFrame->isVisible());
            // The raised figures have to stay short decimals of at most six characters; the
            // message prints the bonuses that produced the text.
            for (int i : {2, 3, 25, 26})
                EXPECT_LE(Label(i).size(), 6u) << Label(i) << " (" << p.Weapon.Bonuses << p.Armour.Bonuses << ")";
            main_->Form_KeyDown(LetterKey('C'), 0);
            ASSERT_FALSE(main_->PlayerInfoFrame->isVisible());
        }
        // After three open and close cycles each stat is exactly the value it had before, with no
        // drift left by adding and taking off decimal bonuses.
        ASSERT_EQ(p.PlayerStrength, before.PlayerStrength) << round;
        ASSERT_EQ(p.PlayerDefence, before.PlayerDefence) << round;
        ASSERT_EQ(p.PlayerAgility, before.PlayerAgility) << round;
        ASSERT_EQ(p.PlayerSpeed, before.PlayerSpeed) << round;
    }

    p.PlayerStrength = N(5);
    // The other slots lose their bonuses so only the two set below count.
    for (EquipSlot* slot : {&p.Shield, &p.Helmet, &p.Boots, &p.Gloves}) slot->Bonuses.clear();
    p.Weapon.Bonuses = "|Might:0:1.5";
    p.Armour.Bonuses = "|Power:0:2.2";
    main_->Form_KeyDown(LetterKey('P'), 0);
    // Both bonuses raise the first stat: 5 + 1.5 + 2.2 is shown as "8.7".
    EXPECT_EQ(Label(2), "8.7");
    main_->Form_KeyDown(LetterKey('C'), 0);
    // Closing gives back exactly 5.
    EXPECT_EQ(p.PlayerStrength, N(5));
}

// Every text of the stats frame reads on its grey ground, the raised and
// the plain stat colours alike: a dark teal, red or blue is drawn lighter.
TEST_F(PlayerWindowTest, EveryTextOfTheStatsFrameReadsOnItsGround) {
    // Empty labels are skipped, as they have no text to read; each other label's drawn colour must
    // reach kLegibleContrast against the panel's grey.
    auto checkAll = [&](const char* when) {
        for (const QLabel* label : main_->PlayerInfoFrame->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            EXPECT_GE(ContrastRatio(DrawnTextColour(label), kPanelGround), kLegibleContrast)
                << when << ": " << label->text().toStdString() << " in " << DrawnTextColour(label).name().toStdString();
        }
    };
    main_->Form_KeyDown(LetterKey('P'), 0);
    ASSERT_TRUE(main_->PlayerInfoFrame->isVisible());
    checkAll("open, the bonuses raised");
    main_->Form_KeyDown(LetterKey('C'), 0);
    checkAll("closed");
    // The level figure keeps the panel's teal, drawn lighter.
    EXPECT_EQ(TextColour(main_->plabels[11]), QColor(0, 128, 128));
    EXPECT_NE(DrawnTextColour(main_->plabels[11]), QColor(0, 128, 128));
}

TEST_F(PlayerWindowTest, ALevelGainedOpensTheStatUpgradeOnce) {
    // A negative remainder means the level was passed; one check raises the level by one.
    Game().Player.ExpToNextLevel = N(-150);
    main_->CheckForLevelUp();
    EXPECT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "You gained a level! You are now at level 2!");
    EXPECT_EQ(PopupBox::Get().caption(), "Level Gained");
    // The upgrade window exists and is visible at the same time as the notice.
    ASSERT_NE(UpdateCharacter::Existing(), nullptr);
    EXPECT_TRUE(UpdateCharacter::Existing()->isVisible());
    EXPECT_EQ(Label(11), "2");
    // The figures are refreshed with the new level and the next threshold.
    EXPECT_EQ(Label(13), "1850");
    CloseNotice();

    // While the upgrade waits nothing more happens, not even a refresh.
    Game().Player.ExpToNextLevel = N(0);
    Game().Player.PlayerGold = N(1);
    main_->CheckForLevelUp();
    EXPECT_FALSE(PopupBox::IsOpen());
    EXPECT_EQ(Game().Player.PlayerLevel, N(2));
    EXPECT_EQ(Label(27), "25");
}

TEST_F(PlayerWindowTest, DeathSendsThePlayerToTheIntroAndTheCharacterWindow) {
    main_->UpdateStats();
    Game().Player.PlayerHP = N(1);
    // HP 1 is still alive: no notice opens.
    main_->CheckForDeath();
    EXPECT_FALSE(PopupBox::IsOpen());

    // Enabled only so that the death can be seen disabling it.
    main_->mnuMainSave->setEnabled(true);
    // The vantor played: the next character is made from its races and stats.
    Game().Vantor.GameVantor = "Isle\x83Tale\x83:\\e.mvc:\\i.mvc:\\s.mvc:\\n.mvc:\\maps\\isle.mvm\x83:Elf\x83"
                               "0\x83" "10\x83:5:5:20:10:1:3:3\xA3:1:1:1:1:1:1:1\x83" "2\x83" "1\x83Rowan";
    Game().Player.PlayerHP = N(0);
    main_->CheckForDeath();
    EXPECT_EQ(PopupBox::Get().text(), "You have died!");
    EXPECT_EQ(PopupBox::Get().caption(), "Grim Reaper");
    EXPECT_TRUE(main_->introframe->isVisible());
    EXPECT_FALSE(main_->mnuMainSave->isEnabled());
    EXPECT_FALSE(Game().Player.PlayerVisible);
    // The state is reset: HP 30, gold 0 and the level threshold 1000, while the carried items'
    // text stays as it was though their list is emptied.
    EXPECT_EQ(Game().Player.PlayerHP, N(30));
    EXPECT_EQ(Game().Player.PlayerGold, N(0));
    EXPECT_EQ(Game().Player.ExpToNextLevel, N(1000));
    for (QLabel* label : main_->lblPStats) EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(main_->lstPItems->count(), 0);
    EXPECT_EQ(Game().Player.PlayerItems, "/" + Item("Potion", "3") + "/" + Item("Seal", "1", "", "0"));
    ASSERT_NE(Welcome::Existing(), nullptr);
    // The welcome window opens with the vantor's race and its first base stat.
    EXPECT_TRUE(Welcome::Existing()->isVisible());
    EXPECT_EQ(Welcome::Existing()->race->currentText(), "Elf");
    EXPECT_EQ(Welcome::Existing()->lblBStats[0]->text(), "5");

    // The dead game is over: at the intro its keys act no more.
    EXPECT_FALSE(Game().Flags.GameRunning);
    CloseNotice();
    // The inventory key does nothing once the game has stopped.
    main_->Form_KeyDown(LetterKey('I'), 0);
    EXPECT_FALSE(main_->inventoryframe->isVisible());
    Game().Level.MapEnemyList = "/Rat-Beast:1:3";
    Game().Level.EncounterRate = N(100);
    // An encounter rate of 100 and random draws scripted to 0 would start a fight on a step if the
    // arrows still worked; the script is cleared so later draws are not affected.
    platform::ScriptRandom({0.0, 0.0, 0.0, 0.0});
    main_->Form_KeyDown(kKeyRight, 0);
    platform::ClearRandomScript();
    EXPECT_FALSE(Game().Flags.InCombat);
    // The line is put back by hand since death emptied the list, so the item's Use has a line to
    // act on.
    main_->lstPItems->addItem(QStringLiteral("Potion(3)"));
    Select(main_->lstPItems, "Potion(3)");
    main_->lblItems_Click(0);
    EXPECT_EQ(Game().Player.PlayerItems, "/" + Item("Potion", "3") + "/" + Item("Seal", "1", "", "0"));
    // The list is emptied again, so the refresh below must rebuild it from the unchanged items.
    main_->lstPItems->clear();

    // Back in a game with the very same items, the list shows them again.
    main_->introframe->hide();
    main_->UpdateStats();
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Potion(3)", "Seal(1)"}));
}

// An item's requirement variable ":" value holds exactly where an event's
// condition variable "==" value holds, row for row: truth values as "True",
// "False" or -1, an unset field as 0 or as the empty text.
TEST_F(PlayerWindowTest, AnItemsRequirementHoldsWhereTheSameConditionOfAnEventHolds) {
    // Day and night as truth values, and day also as the text "True", so both forms are compared.
    const GameValue day = GameValue::Truth(true), night = GameValue::Truth(false), dayAsText = T("True");
    const struct {
        const char* variable;
        const char* value;
        GameValue dayn;
        bool holds;
    } rows[] = {
        {"&Day", "True", day, true},
        {"&Day", "-1", day, true},
        {"&Day", "0", day, false},
        {"&Night", "False", day, true},
        {"&Night", "True", day, false},
        {"&Night", "True", night, true},
        {"&Night", "-1", night, true},
        {"&Day", "False", night, true},
        {"&Day", "-1", dayAsText, true},
        {"&Day", "True", dayAsText, true},
        {"&Lever", "True", day, true},
        {"&Lever", "-1", day, true},
        {"&Lever", "&Day", day, true},
        {"&Latch", "0", day, true},
        {"&Latch", "&Night", day, true},
        {"&Door", "open", day, true},
        {"&Door", "Open", day, false},
        {"&Keys", "2", day, true},
        {"&Keys", "2.0", day, true},
        {"&Keys", "3", day, false},
        {"&Never", "0", day, true},
        {"&Player Gold", "25", day, true},
        {"&Player Gold", "25 crowns", day, true},
        {"&Player Shield Picture Path", "0", day, true},
        {"&Player Shield Picture Path", "", day, true},
        {"&Player Shield Picture Path", "None", day, false},
    };
    PlayerState& p = Game().Player;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.variable) + " : " + row.value);
        // Both checks read the same day value and variables, set afresh each row so no row's
        // result depends on an earlier one.
        p.dayn = row.dayn;
        p.UserVariables.Assign("|Lever=True|Latch=False|Door=open|Keys=2");

        // The event's action writes to the journal; an empty journal before the scan makes any
        // text after it mean the condition held.
        p.JournalText.clear();
        // The event text joins a name, a location, the condition "variable:==:value" behind a
        // marker byte, and an action, with separator bytes between them.
        main_->CheckEvents(false, T("Item"), T("Item"),
                           std::string("\xDC" "Check\xA3-2;-2\xA3\xF4") + row.variable + ":==:" + row.value +
                               "\xA3*fired^9");
        const bool condition = !p.JournalText.empty();

        // The same variable and value as the item's only requirement, written "variable:value".
        p.PlayerItems = std::string("/Lamp\xD6" "2\xD6\xF4") + row.variable + ":" + row.value + "\xD6\xD6" "1\xD6" "1";
        main_->UpdateStats();
        Select(main_->lstPItems, "Lamp(2)");
        main_->lblItems_Click(0);
        // A use is seen as the Lamp's uses going from 2 to 1; an unmet requirement leaves it at 2.
        const bool used = Lines(main_->lstPItems) == std::vector<std::string>{"Lamp(1)"};

        EXPECT_EQ(condition, row.holds);
        EXPECT_EQ(used, condition);
    }
}

TEST_F(PlayerWindowTest, UsingAnItemRunsItsEventsAndCountsTheUse) {
    // The action sets the variable drunk to 1, which shows that the item's event ran.
    EventRecord event = EventRecord::Parse("Drink\xA3" "5;5\xA3\xA3*&drunk: = :1^1");
    std::filesystem::create_directories(folder_ / "events");
    // The event is written as a file under the fixture's folder, where the item's path
    // "\events\drink.mve" is looked up.
    ASSERT_TRUE(WriteSavedEventFile(folder_ / "events" / "drink.mve", event));
    Game().Player.PlayerItems = "/" + Item("Potion", "2", "\\events\\drink.mve") + "/" + Item("Bad", "2", "\\events\\none.mve");
    main_->UpdateStats();

    // With the game not running, Use neither counts the use nor runs the event.
    Game().Flags.GameRunning = false;
    Select(main_->lstPItems, "Potion(2)");
    main_->lblItems_Click(0);
    EXPECT_EQ(main_->lstPItems->count(), 2);
    EXPECT_EQ(Lines(main_->lstPItems).front(), "Potion(2)");

    Game().Flags.GameRunning = true;
    Select(main_->lstPItems, "Potion(2)");
    main_->lblItems_Click(0);
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Potion(1)", "Bad(2)"}));
    // The use is counted, 2 to 1, and the event set drunk to 1.
    EXPECT_NE(Game().Player.UserVariables.text().find("|drunk=1"), std::string::npos) << Game().Player.UserVariables.text();

    // An event file that cannot be read: the notice, and the use not counted.
    Select(main_->lstPItems, "Bad(2)");
    main_->lblItems_Click(0);
    EXPECT_EQ(PopupBox::Get().caption(), "Item Error");
    // rfind at position 0 succeeds only if the text starts with this phrase; the path itself
    // appears later in the text.
    EXPECT_EQ(PopupBox::Get().text().rfind("There was an error opening the event: ", 0), 0u);
    EXPECT_NE(PopupBox::Get().text().find("\\events\\none.mve"), std::string::npos);
    // Both lines are as they were: the failed use did not count.
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Potion(1)", "Bad(2)"}));
}

// The event scan handles the window's pending events, so a second press of
// Use can run inside the first: it must not use the item a second time for
// one use counted.
TEST_F(PlayerWindowTest, AUseInsideTheItemsOwnEventScanCannotUseItTwice) {
    std::filesystem::create_directories(folder_ / "events");
    // The action adds 1 to "sips" at each run, so a second run would show as sips=2.
    ASSERT_TRUE(WriteSavedEventFile(folder_ / "events" / "sip.mve",
                                    EventRecord::Parse("Sip\xA3" "5;5\xA3\xA3*&sips: += :1^1")));
    Game().Player.PlayerItems = "/" + Item("Potion", "2", "\\events\\sip.mve");
    main_->UpdateStats();
    bool nestedRan = false;
    // Queued, this call runs only when the event loop handles pending events, which the item's
    // event scan does; a nested Use then runs inside the first.
    QMetaObject::invokeMethod(
        main_.get(),
        [this, &nestedRan] {
            nestedRan = true;
            main_->lstPItems->setCurrentRow(0);
            main_->lblItems_Click(0);
        },
        Qt::QueuedConnection);
    Select(main_->lstPItems, "Potion(2)");
    main_->lblItems_Click(0);
    // Makes sure the nested Use really ran, so the checks below are not met trivially.
    ASSERT_TRUE(nestedRan);
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Potion(1)"}));
    // One use counted, 2 to 1, and the event ran once.
    EXPECT_NE(Game().Player.UserVariables.text().find("|sips=1"), std::string::npos) << Game().Player.UserVariables.text();
}

TEST_F(PlayerWindowTest, TheItemCommandsAnswerTheirKeysAndClicks) {
    main_->UpdateStats();
    // F gives the item list the keys, so U and D below act on the selected item.
    main_->Form_KeyDown(LetterKey('F'), 0);  // the item list takes the keys
    Select(main_->lstPItems, "Potion(3)");
    main_->Form_KeyDown(LetterKey('U'), 0);
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Potion(2)", "Seal(1)"}));

    Select(main_->lstPItems, "Potion(2)");
    // A mouse press sent straight to lblItems[0] uses the item the same way as the key does.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(main_->lblItems[0], &press);
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Potion(1)", "Seal(1)"}));

    Select(main_->lstPItems, "Potion(1)");
    // Potion(1) dropped with D leaves only Seal.
    main_->Form_KeyDown(LetterKey('D'), 0);
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Seal(1)"}));
}

TEST_F(PlayerWindowTest, DroppingPutsTheItemUnderThePlayerUnlessItIsBound) {
    main_->UpdateStats();
    Place(3, 4);
    Select(main_->lstPItems, "Seal(1)");
    // lblItems[1] is the drop command; Seal cannot be dropped, so a notice opens and both lines
    // stay.
    main_->lblItems_Click(1);
    EXPECT_EQ(PopupBox::Get().text(), "You can't drop that item!");
    EXPECT_EQ(PopupBox::Get().caption(), "Inventory");
    EXPECT_EQ(main_->lstPItems->count(), 2);
    CloseNotice();

    Select(main_->lstPItems, "Potion(3)");
    main_->lblItems_Click(1);
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Seal(1)"}));
    // The potion lies at 3,4, where the player was placed, as one pile entry of kind "2".
    EXPECT_EQ(Game().Level.PileGrid.Get(3, 4), "\x83" + Item("Potion", "3") + "\xA7" "2");
    // The ground list is refreshed by the drop and lists the potion.
    EXPECT_EQ(Lines(main_->lstGI), (std::vector<std::string>{"Potion(3)"}));
}

// The ground frame covers none of the item list and its commands, and after a
// Pick Up the next entry is chosen, so P takes one after another.
TEST_F(PlayerWindowTest, TheGroundFrameLeavesTheItemsInSightAndPicksUpOneAfterAnother) {
    // Each widget of the item list and its commands, and the window's background, must lie wholly
    // outside the ground frame.
    const QRect ground = main_->GIFrame->geometry();
    const std::vector<QWidget*> inSight = {main_->lstPItems, main_->lblItems[0], main_->lblItems[1],
                                           main_->background};
    for (const QWidget* w : inSight) EXPECT_FALSE(ground.intersects(w->geometry())) << w->objectName().toStdString();
    // The ground frame also stays within an 800 by 600 window.
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(ground));

    main_->UpdateStats();
    Place(3, 4);
    // Two entries on the player's cell, listed as "Rope(1)" and "Lamp(1)".
    Game().Level.PileGrid.Set(3, 4, "\x83" + Item("Rope", "1") + "\xA7" "2" "\x83" + Item("Lamp", "1") + "\xA7" "2");
    main_->RedrawGIs();
    main_->lstGI->setCurrentRow(0);
    main_->lblGI_Click(0);
    // After the Rope is taken the Lamp moves up to row 0 and is chosen, so a second click takes
    // it.
    EXPECT_EQ(main_->lstGI->currentRow(), 0);
    main_->lblGI_Click(0);
    EXPECT_EQ(Game().Level.PileGrid.Get(3, 4), "");
    // The cell and the list are both empty after two pick-ups.
    EXPECT_EQ(main_->lstGI->count(), 0);
}

// The estimate of each kind of skill keeps its colour for the rules and is
// drawn legibly on the inventory's ground.
TEST_F(PlayerWindowTest, EachKindOfEstimateReadsOnTheInventorysGround) {
    // A third kind, MP, beside Dam and HP, so each kind's colour is checked.
    Game().Player.PlayerSkills = "/Fireball:3:1:Dam:4/Mend:2:2:HP:5/Spring:1:1:MP:2";
    main_->UpdateStats();
    main_->Form_KeyDown(LetterKey('I'), 0);
    ASSERT_TRUE(main_->inventoryframe->isVisible());
    const std::pair<const char*, QColor> kinds[] = {
        {"Fireball-Dam", QColor(192, 0, 0)}, {"Mend-HP", QColor(0, 192, 0)}, {"Spring-MP", QColor(0, 192, 192)}};
    for (const auto& [line, colour] : kinds) {
        SCOPED_TRACE(line);
        Select(main_->lstpspells, line);
        // The colour stored for each kind stays as given; the drawn colour must read on the
        // panel's ground.
        EXPECT_EQ(TextColour(main_->lblInfo), colour);
        EXPECT_GE(ContrastRatio(DrawnTextColour(main_->lblInfo), kPanelGround), kLegibleContrast);
    }
    // Also checks every caption of the window at once.
    EXPECT_EQ(CaptionsUnreadable(*main_, kLegibleContrast), std::vector<std::string>{});
}

// The tool tips the clicks set stay through a refresh of the inventory's
// lists, which chooses no line.
TEST_F(PlayerWindowTest, TheToolTipsOfTheClicksStayThroughARefresh) {
    // A bonus with a long name, so the bonus list's line is long too.
    Game().Player.PlayerEquipment = "*Sword:Long Sword:8:40/|Might of the Old Kings:0:2/#50^1";
    main_->UpdateStats();
    main_->Form_KeyDown(LetterKey('I'), 0);
    ASSERT_TRUE(main_->inventoryframe->isVisible());
    Select(main_->inventorylistbox, "Long Sword-Sword (40/50)");
    Select(main_->bonusqualitiesbox, "Might of the Old Kings: +2 Strength");
    Select(main_->lstpspells, "Mend-HP");
    // The refresh chooses no line in these lists, and the tool tips set by the clicks above must
    // stay.
    main_->UpdateStats();
    EXPECT_EQ(main_->bonusqualitiesbox->toolTip().toStdString(), "Might of the Old Kings: +2 Strength");
    EXPECT_EQ(main_->lstpspells->toolTip().toStdString(), "Mend-HP");
}

TEST_F(PlayerWindowTest, SkillDetailsAndClosingTheInventory) {
    main_->UpdateStats();
    main_->Form_KeyDown(LetterKey('I'), 0);
    ASSERT_TRUE(main_->inventoryframe->isVisible());
    EXPECT_EQ(main_->Label5[1]->text().toStdString(), "Estimates:");
    Select(main_->lstpspells, "Mend-HP");
    // Choosing the HP skill turns the caption from "Estimates:" to "Est. Heal:".
    EXPECT_EQ(main_->Label5[1]->text().toStdString(), "Est. Heal:");
    EXPECT_EQ(main_->lblInfo->text().toStdString(), "15");  // amount 5 x skill level 3
    EXPECT_EQ(main_->lblmpneeded->text().toStdString(), "2");
    EXPECT_EQ(main_->lblminsp->text().toStdString(), "2");
    EXPECT_EQ(TextColour(main_->lblInfo), QColor(0, 192, 0));
    EXPECT_EQ(main_->lstpspells->toolTip().toStdString(), "Mend-HP");
    // A long bonus line can be read whole in the list's tool tip.
    main_->bonusqualitiesbox->addItem(QStringLiteral("Might of the Old Kings: +5 Strength"));
    ClickLine(main_->bonusqualitiesbox, 0);
    EXPECT_EQ(main_->bonusqualitiesbox->toolTip().toStdString(), "Might of the Old Kings: +5 Strength");

    // Under a notice neither the button nor the key closes the frame; once
    // the notice is gone either does.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "button");
        main_->Form_KeyDown(LetterKey('I'), 0);
        ASSERT_TRUE(main_->inventoryframe->isVisible());
        main_->ShowPopup("Careful!", "Morvane");
        main_->cmdpinventclose->click();
        // Under the notice neither the button nor C closes the inventory.
        main_->Form_KeyDown(LetterKey('C'), 0);
        EXPECT_TRUE(main_->inventoryframe->isVisible());
        CloseNotice();
        // With the notice closed the inventory is still open, so the window stays blocked until it
        // closes.
        EXPECT_TRUE(Game().Flags.unloaded());
        if (byKey) main_->Form_KeyDown(LetterKey('C'), 0);
        else main_->cmdpinventclose->click();
        EXPECT_FALSE(main_->inventoryframe->isVisible());
        EXPECT_FALSE(Game().Flags.unloaded());
    }
}

// Using an item runs its events, so it waits, by key and by button alike,
// while anything else holds the game window.
TEST_F(PlayerWindowTest, UseWaitsWhileSomethingIsOpenOrRunning) {
    main_->UpdateStats();
    struct Holder {
        const char* what;
        std::function<void()> open, close;
    };
    // References to the flags, so the battle and script holders can set and clear them.
    bool& combat = Game().Flags.InCombat;
    bool& controls = Game().Flags.ControlsDisabled;
    // Each holder opens one thing that holds the game window and closes it again in its own way.
    const Holder holders[] = {
        {"a notice", [this] { main_->ShowPopup("Hello", "Morvane"); }, [] { CloseNotice(); }},
        {"a shop", [this] { ASSERT_TRUE(main_->OpenShop("%1%1%1%Shop%Hi%")); }, [this] { main_->lblshop_Click(3); }},
        {"a message",
         [this] {
             main_->StartMessage("Bob", "Hi");
             // Fifty steps of the virtual clock let the message start typing before Use is tried.
             platform::AdvanceVirtualClock(50);  // the first letter is typed
         },
         [this] { main_->Form_KeyDown(LetterKey('M'), 0); }},
        {"a battle", [&combat] { combat = true; }, [&combat] { combat = false; }},
        {"a script holding the controls", [&controls] { controls = true; }, [&controls] { controls = false; }},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.what);
        h.open();
        Select(main_->lstPItems, "Potion(3)");
        main_->lblItems_Click(0);
        // ListFocus is set only around the key, so U goes to the item list as if F had been
        // pressed.
        Game().Flags.ListFocus = true;
        main_->Form_KeyDown(LetterKey('U'), 0);
        Game().Flags.ListFocus = false;
        // Neither the button nor the key used the potion while the holder was open.
        EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Potion(3)", "Seal(1)"}));
        h.close();
        // Once the holder is closed the window is free again.
        EXPECT_FALSE(Game().Flags.unloaded());
    }
    Select(main_->lstPItems, "Potion(3)");
    // With nothing open, the same click uses the potion, 3 to 2, so the refusals above came from
    // the holders.
    main_->lblItems_Click(0);
    EXPECT_EQ(Lines(main_->lstPItems), (std::vector<std::string>{"Potion(2)", "Seal(1)"}));
}

TEST_F(PlayerWindowTest, ARefusedDropOverAFrameLeavesTheWindowFreeOnceBothAreClosed) {
    // The Seal cannot be dropped: its notice opens over the frame. Frame and
    // notice close in either order; the window is blocked exactly while one
    // of them is open, and free to walk once both are closed.
    const struct {
        // The letter that opens a frame, and a pointer to that frame's member in the window.
        char open;
        QFrame* Main::*frame;
    } frames[] = {{'G', &Main::GIFrame}, {'P', &Main::PlayerInfoFrame}, {'J', &Main::journalframe},
                  {'I', &Main::inventoryframe}};
    for (const auto& f : frames) {
        for (bool frameFirst : {true, false}) {
            SCOPED_TRACE(std::string(1, f.open) + (frameFirst ? ", frame closed first" : ", notice closed first"));
            QFrame* frame = (*main_).*f.frame;
            // The window has to be blocked exactly while the frame or the notice is open, checked
            // after each close.
            const auto blockedExactlyWhileOpen = [&] {
                EXPECT_EQ(Game().Flags.unloaded(), frame->isVisible() || PopupBox::IsOpen());
            };
            main_->Form_KeyDown(LetterKey(f.open), 0);
            ASSERT_TRUE(frame->isVisible());
            main_->UpdateStats();
            Select(main_->lstPItems, "Seal(1)");
            main_->lblItems_Click(1);
            ASSERT_TRUE(PopupBox::IsOpen());
            for (int step = 0; step < 2; ++step) {
                // frameFirst picks which of the two is closed at step 0; the other is closed at
                // step 1.
                if ((step == 0) == frameFirst) {
                    main_->Form_KeyDown(LetterKey('C'), 0);
                    // One step of the virtual clock after C, as after closing a notice.
                    platform::AdvanceVirtualClock(1);
                } else {
                    CloseNotice();
                }
                blockedExactlyWhileOpen();
            }
            // The inventory refuses to close under a notice; close it now.
            if (frame->isVisible()) main_->Form_KeyDown(LetterKey('C'), 0);
            ASSERT_FALSE(frame->isVisible());
            ASSERT_FALSE(PopupBox::IsOpen());
            EXPECT_FALSE(Game().Flags.unloaded());
            // From 1,2 a step right has to reach 2, proving the arrows walk; the step back left
            // returns the player for the next case.
            Place(1, 2);
            main_->Form_KeyDown(kKeyRight, 0);
            EXPECT_EQ(X(), 2) << "the arrows walk again";
            main_->Form_KeyDown(kKeyLeft, 0);
        }
    }
}

TEST_F(PlayerWindowTest, TheJournalClosesUnlessANoticeIsOpen) {
    main_->Form_KeyDown(LetterKey('J'), 0);
    ASSERT_TRUE(main_->journalframe->isVisible());
    main_->ShowPopup("notice", "Morvane");
    // lblj_Click(0) would close the journal, but not while the notice is open.
    main_->lblj_Click(0);
    EXPECT_TRUE(main_->journalframe->isVisible());
    PopupBox::Get().cmdclosepopup_Click();
    platform::AdvanceVirtualClock(1);
    main_->Form_KeyDown(LetterKey('C'), 0);
    EXPECT_FALSE(main_->journalframe->isVisible());
    // With the notice gone C closes the journal, and the window is free again.
    EXPECT_FALSE(Game().Flags.unloaded());
}

// The panels' figures stay whole with the longest names of the starter
// adventure's equipment and the numbers of a seasoned character.
TEST_F(PlayerWindowTest, EveryLabelOfThePanelsShowsItsWholeText) {
    PlayerState& p = Game().Player;
    // Long names, a large gold and experience, and three-digit stats, which the panels must show
    // whole.
    p.PlayerName = T("Wren Brambleford");
    p.PlayerRace = T("Dwarf");
    p.PlayerLevel = N(12);
    p.PlayerHP = N(140);
    p.PlayerMaxHP = N(140);
    p.PlayerSP = N(125);
    p.PlayerMaxSP = N(125);
    p.PlayerStrength = N(128);
    p.PlayerDefence = N(100);
    p.PlayerGold = N(123456);
    p.PlayerExperience = N(1234567);
    p.ExpToNextLevel = N(11999);
    p.Weapon = {T("Hunting Bow"), N(5), N(60), N(60), {}, "|Steady Aim:4:1"};
    p.Armour = {T("Leather Armour"), N(2), N(120), N(120), {}, ""};
    p.Shield = {T("Wooden Shield"), N(2), N(40), N(40), {}, ""};
    p.Helmet = {T("Ranger Hood"), N(1), N(30), N(30), {}, ""};
    p.Gloves = {T("Leather Gloves"), N(1), N(40), N(40), {}, ""};
    p.Boots = {T("Iron Boots"), N(2), N(70), N(70), {}, ""};
    // Checked three times: after a refresh, with the stats frame open, and with the inventory open
    // and lines chosen, so its detail labels are filled too.
    main_->UpdateStats();
    EXPECT_EQ(test::LabelsCutOff(*main_), std::vector<std::string>{});
    main_->Form_KeyDown(LetterKey('P'), 0);
    ASSERT_TRUE(main_->PlayerInfoFrame->isVisible());
    EXPECT_EQ(test::LabelsCutOff(*main_), std::vector<std::string>{});
    main_->Form_KeyDown(LetterKey('C'), 0);
    main_->Form_KeyDown(LetterKey('I'), 0);
    ASSERT_TRUE(main_->inventoryframe->isVisible());
    Select(main_->inventorylistbox, "Short Sword-Sword (18/20)");
    Select(main_->lstpspells, "Fireball-Dam");
    EXPECT_EQ(test::LabelsCutOff(*main_), std::vector<std::string>{});
}

// Each frame of the game window, shown in turn with long texts of the
// starter adventure, keeps every label whole.
TEST_F(PlayerWindowTest, EveryFrameOfTheGameWindowShowsItsWholeText) {
    Game().Player.PlayerGold = N(123456);
    main_->UpdateStats();
    main_->lblmsgsource->setText(QStringLiteral("(Elder Rowan)"));
    // A long prompt text, so the prompt frame's label has to show all of it.
    main_->txtAnswer->setText(QStringLiteral(
        "What has roots nobody sees, is taller than trees, up and up it goes, and yet never grows?"));
    for (QFrame* frame : {main_->introframe, main_->NewGameFrame, main_->optionsframe, main_->MessageFrame,
                          main_->PromptFrame, main_->journalframe, main_->GIFrame, main_->unequipframe,
                          main_->ShopFrame, main_->opframe}) {
        // Each frame is shown and raised on its own and hidden after its check, so only one frame
        // covers the window at a time.
        frame->show();
        frame->raise();
        EXPECT_EQ(test::LabelsCutOff(*main_), std::vector<std::string>{}) << frame->objectName().toStdString();
        frame->hide();
    }
}

// Every caption the game window shows reads on what it is drawn over: the
// side panel, and each frame shown in turn over the black window.
TEST_F(PlayerWindowTest, EveryCaptionOfTheGameWindowReadsOnItsGround) {
    main_->UpdateStats();
    main_->lblmsgsource->setText(QStringLiteral("(Elder Rowan)"));
    main_->txtAnswer->setText(QStringLiteral("Will you drive the goblins out of the old mine?"));
    // The side panel is checked first with no frame shown.
    EXPECT_EQ(test::CaptionsUnreadable(*main_, kLegibleContrast), std::vector<std::string>{});
    const std::pair<QFrame*, const char*> frames[] = {
        {main_->introframe, "intro"},         {main_->NewGameFrame, "new game"},  {main_->optionsframe, "options"},
        {main_->MessageFrame, "message"},     {main_->PromptFrame, "prompt"},     {main_->journalframe, "journal"},
        {main_->GIFrame, "ground"},           {main_->PlayerInfoFrame, "stats"},  {main_->inventoryframe, "inventory"},
        {main_->unequipframe, "un-equip"},    {main_->ShopFrame, "shop"},         {main_->opframe, "trade"}};
    // Each frame shown and raised in turn over the window, then hidden again before the next.
    for (const auto& [frame, name] : frames) {
        frame->show();
        frame->raise();
        EXPECT_EQ(test::CaptionsUnreadable(*main_, kLegibleContrast), std::vector<std::string>{}) << name;
        frame->hide();
    }
}

// Each frame the game's keys open covers part of the window (the Un-Equip
// Area covers the inventory's list, the frames cover the map): Tab and
// Backtab stop only at what the window shows, the keys pressed where the
// player's keys put the focus.
TEST_F(PlayerWindowTest, TabStopsOnlyAtWhatEachFrameShows) {
    main_->UpdateStats();
    // The window is made active and the background given focus, so Tab moves from a known start.
    main_->activateWindow();
    QApplication::setActiveWindow(main_.get());
    main_->background->setFocus();
    // Each pair is a name and the keys pressed in order: a C first closes the previous frame
    // before the next one opens.
    const std::pair<const char*, const char*> frames[] = {
        {"the inventory", "I"}, {"the Un-Equip Area", "U"}, {"the inventory again", "C"},
        {"the stats", "CP"},    {"the ground", "CG"},        {"the journal", "CJ"},
        {"the shop", "C"},
    };
    for (const auto& [name, keys] : frames) {
        SCOPED_TRACE(name);
        for (const char* key = keys; *key != '\0'; ++key) PressLetter(*key);
        // The shop is not opened by a key: after the journal is closed it is opened with this
        // text, its greeting is checked, then D opens the trade frame.
        if (std::string(name) == "the shop") {
            ASSERT_TRUE(main_->OpenShop("`Sword:Iron Sword:5:20//#20@1~150~%1%1%1%Bob's Wares%Welcome!%"));
            EXPECT_EQ(StopsOutOfSight(), std::vector<std::string>{}) << "the greeting";
            PressLetter('D');
            ASSERT_FALSE(main_->opframe->isHidden());
        }
        // No focus stop may lie where the window doesn't show it for this frame.
        EXPECT_EQ(StopsOutOfSight(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace mv::test
