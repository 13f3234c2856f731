// The player's moves through the battle window: the log, the enemy's HP, the
// turn, the frames and the pop-ups.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <filesystem>
#include <functional>

#include "formats/event_records.h"
#include "formats/saved_event_file.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/panel_colours.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/combat/battle_window_fixture.h"
#include "tests/support/tab_walk.h"
#include "tests/support/typing.h"

namespace mv::test {
namespace {

GameValue N(double n) { return GameValue::Number(n); }
GameValue T(const std::string& t) { return GameValue::Text(t); }

std::string Item(const std::string& name, const std::string& uses, const std::string& events) {
    return "/" + name + "\xD6" + uses + "\xD6\xD6" + events + "\xD6" "1\xD6" "1";
}

// An Orc of 30 HP, defence 4, armour 2, agility 2; the player has speed 10,
// strength 10 and a sword of power 5 on the player's turn.
class BattlePlayerTest : public BattleWindowFixture {
protected:
    BattleScreen& Begin() {
        GameState& g = Game();
        g.Battle.EventBattle = true;
        g.Battle.BattleEnemyList = "/Orc-Warrior";
        WriteEnemies(Enemy("Orc", "Warrior"));
        BattleScreen& b = Start();
        PlayerState& p = g.Player;
        p.PlayerSpeed = N(10);
        p.PlayerStrength = N(10);
        p.PlayerSpellpower = N(2);
        p.Weapon = {T("Blade"), N(5), N(3), N(40), T(""), ""};
        p.WeaponIsFists = false;
        p.WeaponIsSword = true;
        g.Battle.PlayerTurn = true;
        b.ClearEvents();
        b.EnableButtons();
        return b;
    }
    // \events\drink.mve: an event that sets &drunk to 1.
    void WriteDrinkEvent() {
        std::filesystem::create_directories(folder_ / "events");
        ASSERT_TRUE(WriteSavedEventFile(folder_ / "events" / "drink.mve",
                                        EventRecord::Parse("Drink\xA3" "5;5\xA3\xA3*&drunk: = :1^1")));
    }
};

TEST_F(BattlePlayerTest, AttackClearsTheRollsLineAndHandsOverTheTurn) {
    BattleScreen& b = Begin();
    GameState& g = Game();

    b.batbusy = true;  // a notice is open: nothing
    b.cmdattack_Click();
    EXPECT_EQ(b.ehp.asNumber(), 30);

    b.batbusy = false;
    g.Battle.PlayerTurn = false;  // not the player's turn: nothing
    b.cmdattack_Click();
    EXPECT_EQ(b.ehp.asNumber(), 30);

    // Critical: bounds 9 and 31; raw 9 less 4 and 2.
    g.Battle.PlayerTurn = true;
    platform::ScriptRandom({0.1, 0.1, 0.0});
    b.cmdattack_Click();
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"You attack Orc and inflict 3 damage!"});
    EXPECT_EQ(b.ehp.asNumber(), 27);
    EXPECT_EQ(g.Player.Weapon.Durability.asNumber(), 2);
    EXPECT_FALSE(g.Battle.PlayerTurn);
}

TEST_F(BattlePlayerTest, SkillFrameRefusesWhenShortAndCastsOtherwise) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    g.Player.PlayerSkills = "/Spark:2:1:Dam:3/Mend:9:1:HP:6";
    b.UpdatePlayerStats();
    b.cmdmagic_Click();
    EXPECT_FALSE(b.magicframe->isHidden());

    b.cbospell->setCurrentText("Mend-HP");
    b.cbospell_Click();
    EXPECT_EQ(TextColour(b.lblInfo), QColor(0, 192, 0));
    EXPECT_EQ(b.lblInfo->text(), "12");
    EXPECT_EQ(b.lblmpneeded->text(), "9");
    b.cmdcastspell_Click();
    EXPECT_EQ(PopupBox::Get().text(), "You need more MP!");
    EXPECT_FALSE(b.magicframe->isHidden());
    EXPECT_TRUE(g.Battle.PlayerTurn);
    EXPECT_EQ(g.Player.PlayerSP.asNumber(), 5);

    b.batbusy = false;
    b.cbospell->setCurrentText("Spark-Dam");
    platform::ScriptRandom({0.1, 0.9, 0.0});
    b.cmdcastspell_Click();
    EXPECT_TRUE(b.magicframe->isHidden());
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"Ana casts Spark for 1 damage!"});
    EXPECT_EQ(b.ehp.asNumber(), 29);
    EXPECT_EQ(g.Player.PlayerSP.asNumber(), 3);
    EXPECT_FALSE(g.Battle.PlayerTurn);
}

// The Skills frame never shows a skill whose figures it has not drawn. Its
// first opening in a battle shows none (nor figures); a skill chosen with
// the keys draws its own; after the enemy's turn refills the list, the frame
// shows the skill whose figures the refill drew, with them.
TEST_F(BattlePlayerTest, TheSkillsFrameShowsTheSkillItsFiguresAreOf) {
    struct Case {
        const char* skills;
        const char* first;
        const char* caption;
        QColor colour;
        const char* estimate;
    };
    const Case cases[] = {
        {"/Mend:3:1:HP:3/Fire Bolt:2:1:Dam:4", "Mend-HP", "Est. Heal:", QColor(0, 192, 0), "6"},
        {"/Fire Bolt:2:1:Dam:4/Mend:3:1:HP:3", "Fire Bolt-Dam", "Est. Damage:", QColor(192, 0, 0), "8"},
        {"/Spring:1:1:MP:5/Mend:3:1:HP:3", "Spring-MP", "Est. Restore:", QColor(0, 192, 192), "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        GameState& g = Game();
        g.Battle.EventBattle = true;
        g.Battle.BattleEnemyList = "/Orc-Warrior";
        WriteEnemies(Enemy("Orc", "Warrior"));
        g.Player.PlayerSkills = c.skills;
        g.Player.PlayerSpellpower = N(2);
        g.Player.PlayerSP = N(9);
        g.Player.PlayerMaxSP = N(12);
        BattleScreen& b = Start();
        g.Battle.PlayerTurn = true;
        b.EnableButtons();
        b.show();
        b.activateWindow();
        QApplication::setActiveWindow(&b);
        QLabel* caption = nullptr;
        for (QLabel* label : b.magicframe->findChildren<QLabel*>())
            if (label != b.lblInfo && label->y() == b.lblInfo->y()) caption = label;
        ASSERT_NE(caption, nullptr);

        PressLetter('S');
        ASSERT_FALSE(b.magicframe->isHidden());
        EXPECT_EQ(b.cbospell->currentText(), "");
        EXPECT_EQ(b.lblyourmp->text(), "");
        EXPECT_EQ(b.lblInfo->text(), "");
        EXPECT_EQ(caption->text(), "Damages:");

        // The arrow on the closed box chooses the first skill.
        ASSERT_EQ(QApplication::focusWidget(), b.cbospell);
        PressKey(Qt::Key_Down);
        EXPECT_EQ(b.cbospell->currentText(), c.first);
        EXPECT_EQ(caption->text(), c.caption);
        EXPECT_EQ(TextColour(b.lblInfo), c.colour);
        EXPECT_EQ(b.lblInfo->text(), c.estimate);
        EXPECT_EQ(b.lblyourmp->text(), "9/12");

        // The second skill chosen, then the list refilled as after the
        // enemy's turn: the first skill's figures, and the first skill shown.
        PressKey(Qt::Key_Down);
        b.UpdatePlayerStats();
        EXPECT_EQ(b.cbospell->currentText(), c.first);
        EXPECT_EQ(caption->text(), c.caption);
        EXPECT_EQ(b.lblInfo->text(), c.estimate);
        delete BattleScreen::Existing();
    }
}

// The skill list's drop-down takes the keys while it is down; the battle
// window sees them all the same. Keys go where the desktop sends them, to
// the control that has the focus: S, then Space drops the list down.
TEST_F(BattlePlayerTest, TheKeysReachTheWindowWhileTheSkillListIsDroppedDown) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    g.Player.PlayerSkills = "/Spark:2:1:Dam:3/Flare:2:1:Dam:4";
    b.UpdatePlayerStats();
    b.show();
    b.activateWindow();
    QApplication::setActiveWindow(&b);
    QAbstractItemView* dropDown = b.cbospell->view();
    auto dropDownWithTheKeys = [&] {
        PressLetter('S');
        ASSERT_FALSE(b.magicframe->isHidden());
        PressKey(Qt::Key_Space);
        ASSERT_TRUE(dropDown->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), dropDown->window()->focusWidget());
    };

    // C cancels the skills and the list with them; then A attacks.
    dropDownWithTheKeys();
    if (HasFatalFailure()) return;
    PressLetter('C');
    EXPECT_TRUE(b.magicframe->isHidden());
    EXPECT_FALSE(dropDown->isVisible());
    platform::ScriptRandom({0.1, 0.1, 0.0});
    PressLetter('A');
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"You attack Orc and inflict 3 damage!"});
    EXPECT_FALSE(g.Battle.PlayerTurn);

    // U casts the skill the arrows highlighted in the list.
    g.Battle.PlayerTurn = true;
    b.EnableButtons();
    b.ClearEvents();
    dropDownWithTheKeys();
    if (HasFatalFailure()) return;
    PressKey(Qt::Key_Down);
    platform::ScriptRandom({0.1, 0.9, 0.0});
    PressLetter('U');
    EXPECT_TRUE(b.magicframe->isHidden());
    EXPECT_FALSE(dropDown->isVisible());
    ASSERT_EQ(b.EventLines().size(), 1u);
    EXPECT_EQ(b.EventLines()[0].rfind("Ana casts Flare for ", 0), 0u) << b.EventLines()[0];
    EXPECT_FALSE(g.Battle.PlayerTurn);
}

// A letter that ran a command of the Skills frame goes no further: the
// closed drop-down behind does not take it as a search for a skill that
// begins with it. C cancels the frame; U refused for want of SP keeps it.
// Either way the next S shows, and U casts, the skill chosen before.
TEST_F(BattlePlayerTest, ACommandLetterChoosesNoSkillInTheDropDownBehindIt) {
    for (const char key : {'C', 'U'}) {
        SCOPED_TRACE(key);
        Game().Player.PlayerSkills.clear();  // the battle opens with no skill drawn
        BattleScreen& b = Begin();
        GameState& g = Game();
        g.Player.PlayerSkills = "/Fire Bolt:4:1:Dam:4/Cure:1:1:HP:3/Uplift:1:1:MP:2";
        g.Player.PlayerSP = N(key == 'U' ? 3 : 9);
        b.UpdatePlayerStats();
        b.show();
        b.activateWindow();
        QApplication::setActiveWindow(&b);
        PressLetter('S');
        PressKey(Qt::Key_Down);
        ASSERT_EQ(b.cbospell->currentText(), "Fire Bolt-Dam");
        ASSERT_EQ(b.lblInfo->text(), "8");

        PressLetter(key);
        if (key == 'U') {
            EXPECT_EQ(PopupBox::Get().text(), "You need more MP!");
            PopupBox::Get().cmdclosepopup_Click();
            platform::AdvanceVirtualClock(2);
            g.Player.PlayerSP = N(9);
        }
        EXPECT_EQ(b.cbospell->currentText(), "Fire Bolt-Dam") << "the letter chose a skill as well";
        if (b.magicframe->isHidden()) PressLetter('S');
        EXPECT_EQ(b.lblInfo->text(), "8");
        platform::ScriptRandom({0.1, 0.9, 0.0});
        b.textfocus->setFocus();
        PressLetter('U');
        ASSERT_EQ(b.EventLines().size(), 1u);
        EXPECT_EQ(b.EventLines()[0].rfind("Ana casts Fire Bolt for ", 0), 0u) << b.EventLines()[0];
        BattleScreen::Unload();
        g.Flags.InCombat = false;
    }
}

// Every command letter of each frame, pressed over the frame's list or
// drop-down whose lines begin with every letter: the letter runs its
// command and makes no line that begins with it the chosen one.
TEST_F(BattlePlayerTest, NoCommandLetterChoosesALineOfTheFrameItIsPressedIn) {
    std::string items, skills, weapons;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name = std::string(1, letter) + "oak";
        items += Item(name, "3", "");
        skills += "/" + name + ":1:1:Dam:1";
        weapons += "*Sword:" + name + ":1:1//#9^1";
    }
    WritePicture("\\images\\weapons\\defaultweapon.bmp");
    // The key opening the frame, then the letters that are its commands.
    const std::pair<char, const char*> frames[] = {{'I', "CHPUW"}, {'S', "CUW"}, {'W', "CE"}};
    for (const auto& [open, letters] : frames) {
        for (const char* letter = letters; *letter != '\0'; ++letter) {
            SCOPED_TRACE(std::string(1, open) + *letter);
            BattleScreen& b = Begin();
            GameState& g = Game();
            g.Player.PlayerItems = items;
            g.Player.PlayerSkills = skills;
            g.Player.PlayerEquipment = weapons;
            g.Player.PlayerSP = N(9);
            b.UpdatePlayerStats();
            b.show();
            b.activateWindow();
            QApplication::setActiveWindow(&b);
            PressLetter(open);
            PressKey(Qt::Key_Down);  // the first line, "Aoak", chosen
            platform::ScriptRandom({0.1, 0.9, 0.0, 0.1, 0.9, 0.0});
            PressLetter(*letter);
            const auto beginsWithTheLetter = [&](const QString& line) {
                return !line.isEmpty() && line.at(0) == QChar(*letter);
            };
            EXPECT_FALSE(beginsWithTheLetter(b.cbospell->currentText()));
            for (QListWidget* list : {b.lstPItems, b.lstequipweap})
                if (QListWidgetItem* current = list->currentItem()) EXPECT_FALSE(beginsWithTheLetter(current->text()));
            if (PopupBox::IsOpen()) PopupBox::Get().cmdclosepopup_Click();
            platform::AdvanceVirtualClock(2);
            BattleScreen::Unload();
            g.Flags.InCombat = false;
        }
    }
}

// Each frame of the battle covers what lies under it (the weapons over the
// items after I then W): Tab and Backtab stop only at what the window shows,
// never at the item list under the weapons, so no arrow chooses an item
// there for U to use unseen.
TEST_F(BattlePlayerTest, TheKeysReachOnlyTheFrameInSight) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    const std::string carried = Item("Tonic", "2", "") + Item("Elixir", "1", "");
    g.Player.PlayerItems = carried;
    g.Player.PlayerEquipment = "*Sword:Epee:6:8//#8^1";
    g.Player.PlayerSkills = "/Spark:2:1:Dam:3";
    b.UpdatePlayerStats();
    b.show();
    b.activateWindow();
    QApplication::setActiveWindow(&b);
    for (const char* keys : {"I", "S", "W", "IW"}) {
        SCOPED_TRACE(keys);
        for (const char* key = keys; *key != '\0'; ++key) PressLetter(*key);
        EXPECT_EQ(StopsOutOfSight(), std::vector<std::string>{});
        for (QWidget* frame : {b.itemframe, b.magicframe, b.EquipFrame})
            if (!frame->isHidden()) PressLetter('C');
    }

    PressLetter('I');
    PressLetter('W');
    for (int i = 0; i < 6 && QApplication::focusWidget() != b.lstPItems; ++i) PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Down);
    PressLetter('U');  // the item frame is open, under the weapons
    EXPECT_EQ(g.Player.PlayerItems, carried) << "an item chosen out of sight was used";
}

// Keys pressed as the desktop delivers them, each to the control that has the
// focus. A list marks its first line when I or W gives it the focus, but
// marks no choice: U then uses nothing and E equips nothing, and each still
// passes the turn. The first Down chooses the marked line, the next one the
// line below; a letter is the battle's command, never a jump in the list.
TEST_F(BattlePlayerTest, UseAndEquipActOnTheLineChosenAndOnNothingWithoutOne) {
    const std::string carried = Item("Tonic", "2", "\\events\\drink.mve") + Item("Elixir", "1", "");
    const std::string weapons = "*Bow:Yew:4:9//#9^1*Sword:Epee:6:8//#8^1";
    struct Case {
        const char* keys;  // letters, and 'v' for the Down arrow
        std::string itemsAfter;
        std::string equipmentAfter;
        std::string line;  // the log after the command
    };
    const Case cases[] = {
        {"IU", carried, weapons, ""},
        {"IvU", Item("Tonic", "1", "\\events\\drink.mve") + Item("Elixir", "1", ""), weapons, "Ana uses a Tonic!"},
        {"IvvU", Item("Tonic", "2", "\\events\\drink.mve"), weapons, "Ana uses a Elixir!"},
        {"WE", carried, weapons, "Ana equips a Blade"},
        {"WvE", carried, "*Sword:Blade:5:3//#40^1*Sword:Epee:6:8//#8^1", "Ana equips a Yew"},
        {"WvvE", carried, "*Bow:Yew:4:9//#9^1*Sword:Blade:5:3//#40^1", "Ana equips a Epee"},
    };
    WriteDrinkEvent();
    WritePicture("\\images\\weapons\\defaultweapon.bmp");  // the bow's sheet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        BattleScreen& b = Begin();
        GameState& g = Game();
        g.Player.PlayerItems = carried;
        g.Player.PlayerEquipment = weapons;
        g.Player.UserVariables.Clear();
        b.UpdatePlayerStats();
        b.show();
        b.activateWindow();
        QApplication::setActiveWindow(&b);
        b.textfocus->setFocus();
        const std::string keys = c.keys;
        for (char key : keys) {
            if (key == 'v') PressKey(Qt::Key_Down);
            else PressLetter(key);
        }
        EXPECT_EQ(g.Player.PlayerItems, c.itemsAfter);
        EXPECT_EQ(g.Player.PlayerEquipment, c.equipmentAfter);
        EXPECT_EQ(b.EventLines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        EXPECT_EQ(g.Player.UserVariables.text().find("|drunk=1") != std::string::npos,
                  c.line == "Ana uses a Tonic!");
        EXPECT_TRUE(b.EquipFrame->isHidden());
        EXPECT_FALSE(g.Battle.PlayerTurn) << "the turn stayed";
        BattleScreen::Unload();
        g.Flags.InCombat = false;
    }
}

// The Menu key asks the focused control for its own menu; in the battle no
// control opens one, so the next key is still the battle's.
TEST_F(BattlePlayerTest, TheMenuKeyOpensNoMenuOfTheFocusedControl) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    b.show();
    b.activateWindow();
    QApplication::setActiveWindow(&b);
    b.textfocus->setFocus();
    PressMenuKey();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    platform::ScriptRandom({0.1, 0.1, 0.0});
    PressLetter('A');
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"You attack Orc and inflict 3 damage!"});
    EXPECT_FALSE(g.Battle.PlayerTurn);
}

TEST_F(BattlePlayerTest, FlightIsForbiddenCaughtOrMade) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    g.Battle.NoFlee = true;
    b.cmdflee_Click();
    EXPECT_EQ(PopupBox::Get().text(), "You are unable to flee from this Orc!");
    EXPECT_TRUE(b.cmdattack->isEnabled());

    b.batbusy = false;
    g.Battle.NoFlee = false;
    platform::ScriptRandom({0.5, 0.9});
    b.cmdflee_Click();
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"You attempt to run but are caught!"});
    EXPECT_FALSE(g.Battle.PlayerTurn);
    EXPECT_EQ(b.ehp.asNumber(), 30);
    EXPECT_FALSE(b.endfight);

    g.Battle.EnemyLowHPDone = true;
    b.esword = true;
    g.Battle.PlayerTurn = true;  // the enemy has answered
    b.cmdflee_Click();
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"Ana fled the battle!"});
    EXPECT_TRUE(b.endfight);
    EXPECT_FALSE(g.Battle.EnemyLowHPDone || b.esword);
}

TEST_F(BattlePlayerTest, ItemUseRunsItsEventsAndAMissingFileKeepsEverything) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    WriteDrinkEvent();
    g.Player.PlayerItems = Item("Tonic", "1", "\\events\\drink.mve") + Item("Bad", "2", "\\events\\none.mve");
    b.UpdatePlayerStats();
    b.cmditem_Click();

    b.lstPItems->setCurrentRow(1);
    b.lbluseitem_Click();
    EXPECT_EQ(PopupBox::Get().caption(), "Item Error");
    EXPECT_EQ(g.Player.PlayerItems, Item("Tonic", "1", "\\events\\drink.mve") + Item("Bad", "2", "\\events\\none.mve"));
    EXPECT_TRUE(g.Battle.PlayerTurn);

    b.batbusy = false;
    b.lstPItems->setCurrentRow(0);
    b.lbluseitem_Click();
    EXPECT_EQ(g.Player.PlayerItems, Item("Bad", "2", "\\events\\none.mve"));  // the last use is gone
    EXPECT_NE(g.Player.UserVariables.text().find("|drunk=1"), std::string::npos) << g.Player.UserVariables.text();
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"Ana uses a Tonic!"});
    EXPECT_TRUE(b.itemframe->isHidden());
    EXPECT_FALSE(g.Battle.PlayerTurn);
}

// A Combat action's run holds the engine for the whole battle: the item's
// events still run at once, and the waiting run resumes as it was left.
TEST_F(BattlePlayerTest, ItemUsedInAnEventsBattleRunsItsEventsBesideTheWaitingRun) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    WriteDrinkEvent();
    g.Player.PlayerItems = Item("Tonic", "2", "\\events\\drink.mve");
    MessageState& m = g.Message;
    m.eventinuse = true;
    m.finact = false;
    m.leftoveractions = "*Elder;Well fought.^2";
    m.leftoverevents = "\xDCNext\xA3-1;-1\xA3\xA3";
    m.TriggerIsEnter = true;
    m.TriggerX = N(4);
    b.UpdatePlayerStats();
    b.cmditem_Click();
    b.lstPItems->setCurrentRow(0);
    b.lbluseitem_Click();

    EXPECT_NE(g.Player.UserVariables.text().find("|drunk=1"), std::string::npos) << g.Player.UserVariables.text();
    EXPECT_EQ(g.Player.PlayerItems, Item("Tonic", "1", "\\events\\drink.mve"));
    EXPECT_TRUE(m.eventinuse);
    EXPECT_FALSE(m.finact);
    EXPECT_EQ(m.leftoveractions, "*Elder;Well fought.^2");
    EXPECT_EQ(m.leftoverevents, "\xDCNext\xA3-1;-1\xA3\xA3");
    EXPECT_TRUE(m.TriggerIsEnter);
    EXPECT_EQ(m.TriggerX.asNumber(), 4);
    EXPECT_FALSE(g.Battle.PlayerTurn);
}

TEST_F(BattlePlayerTest, WeaponChangeAndPotionsAndBonuses) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    b.UseHPPotion();
    EXPECT_EQ(PopupBox::Get().text(), "You don't have any HP potions!");
    EXPECT_TRUE(b.cmdattack->isEnabled());
    EXPECT_TRUE(g.Battle.PlayerTurn);

    b.batbusy = false;
    WritePicture("\\images\\weapons\\defaultweapon.bmp");  // the bow's sheet
    g.Player.PlayerEquipment = "*Bow:Yew:4:9//#9^1";
    b.cmdequipweap_Click();
    ASSERT_EQ(b.lstequipweap->count(), 1);
    b.lstequipweap->setCurrentRow(0);
    b.cmdequip_Click();
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"Ana equips a Yew"});
    EXPECT_TRUE(g.Player.WeaponIsBow);
    EXPECT_EQ(g.Player.PlayerEquipment, "*Sword:Blade:5:3//#40^1");
    EXPECT_FALSE(g.Battle.PlayerTurn);

    // A strength bonus on at the start, off at the end.
    b.EquipBonus("|Might:0:5|Clumsy:6:2");
    EXPECT_EQ(g.Player.PlayerStrength.asNumber(), 15);
    EXPECT_EQ(TextColour(b.elements[2]), QColor(255, 0, 0));
    b.endfight = true;
    b.EquipBonus("|Might:0:5|Clumsy:6:2");
    EXPECT_EQ(g.Player.PlayerStrength.asNumber(), 10);
    EXPECT_EQ(TextColour(b.elements[6]), QColor(192, 0, 0));
}

// The commands that the hot keys reach whatever the turn: on the enemy's
// turn they change nothing and leave the turn with the enemy.
TEST_F(BattlePlayerTest, CommandsActOnlyOnThePlayersTurn) {
    BattleScreen& b = Begin();
    GameState& g = Game();
    WriteDrinkEvent();
    g.Player.PlayerSkills = "/Spark:2:1:Dam:3";
    g.Player.PlayerItems = Item("Tonic", "2", "\\events\\drink.mve");
    g.Player.PlayerEquipment = "*Bow:Yew:4:9//#9^1";
    b.UpdatePlayerStats();
    b.DrawEquips();
    const PlayerState before = g.Player;
    struct Case {
        const char* command;
        std::function<void()> use;
    };
    for (const Case& c : {Case{"attack", [&] { b.cmdattack_Click(); }},
                          Case{"skill", [&] {
                               b.cbospell->setCurrentText("Spark-Dam");
                               b.cmdcastspell_Click();
                           }},
                          Case{"flight", [&] { b.cmdflee_Click(); }},
                          Case{"item", [&] {
                               b.lstPItems->setCurrentRow(0);
                               b.lbluseitem_Click();
                           }},
                          Case{"weapon", [&] {
                               b.lstequipweap->setCurrentRow(0);
                               b.cmdequip_Click();
                           }}}) {
        SCOPED_TRACE(c.command);
        g.Battle.PlayerTurn = false;
        platform::ScriptRandom({0.0, 0.9, 0.9});
        c.use();
        EXPECT_FALSE(g.Battle.PlayerTurn);
        EXPECT_FALSE(b.endfight);
        EXPECT_TRUE(b.EventLines().empty());
        EXPECT_EQ(b.ehp.asNumber(), 30);
        EXPECT_EQ(g.Player.PlayerSP.asNumber(), before.PlayerSP.asNumber());
        EXPECT_EQ(g.Player.PlayerItems, before.PlayerItems);
        EXPECT_EQ(g.Player.PlayerEquipment, before.PlayerEquipment);
        EXPECT_EQ(g.Player.UserVariables.text(), before.UserVariables.text());
    }
}

TEST_F(BattlePlayerTest, BrokenArmourIsReported) {
    BattleScreen& b = Begin();
    Game().Player.Gloves = {T("Mitts"), N(1), N(0), N(5), T(""), ""};
    platform::ScriptRandom({0.9});
    b.HurtArmour();
    EXPECT_EQ(b.EventLines(), std::vector<std::string>{"Your Mitts fall to pieces!"});
    EXPECT_EQ(Game().Player.Gloves.Name.asText(), "None");
}

}  // namespace
}  // namespace mv::test
