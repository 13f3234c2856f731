// The battle's set-up: which enemy is met, what is read of its record, and
// the notices when no enemy can be fought.
#include <gtest/gtest.h>

#include <QLabel>

#include "combat/battle_setup.h"
#include "platform/system/random.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "tests/combat/battle_window_fixture.h"

namespace mv {
namespace {

using test::BattleWindowFixture;

class BattleSetupTest : public BattleWindowFixture {};

TEST_F(BattleSetupTest, AnEventBattleTakesTheFirstKeyFoundAndReadsTheWholeRecord) {
    WriteEnemies(Enemy("Rat", "Warrior") +
                 Enemy(" Orc &Big", "Both", "30", "3", "", "0", "/Heal:3:1:HP:8/Zap:2:1:Dam:4/Rest:1.5:1:MP:5",
                       "|Axe-Sword:50:1"));
    GameState& g = Game();
    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = "Ghost-Mage//\x20Orc &Big-Both";
    g.Player.WeaponIsSword = true;  // against a bow the enemy moves first
    g.Battle.PlayerTurn = true;

    BattleScreen& w = Start();
    EXPECT_EQ(w.ename.asText(), "Orc");
    EXPECT_EQ(w.lblmname->text(), "Orc");
    EXPECT_EQ(w.etype.asText(), "Both");
    EXPECT_EQ(w.ehp.asText(), "30");
    EXPECT_EQ(w.ethp.asText(), "30");
    EXPECT_EQ(w.emp.asText(), "7");
    EXPECT_EQ(w.eweap.asText(), "5");
    EXPECT_EQ(w.exppoints.asText(), "40");
    EXPECT_EQ(w.egold.asText(), "12");
    EXPECT_EQ(w.earmour.asText(), "2");
    EXPECT_TRUE(w.earrow);
    EXPECT_FALSE(w.esword || w.efists);
    EXPECT_TRUE(w.ehealer);
    EXPECT_EQ(w.ehealname.asText(), "Heal");
    EXPECT_EQ(w.ehealpower.asText(), "8");
    EXPECT_EQ(w.erestorer, -1);
    EXPECT_EQ(w.erestorename, "Rest");
    EXPECT_FLOAT_EQ(w.erestoremp, 1.5f);
    EXPECT_EQ(w.espells.asText(), "/Zap:2:1:Dam:4");
    EXPECT_EQ(w.earticles.asText(), "|Axe-Sword:50:1");
    EXPECT_TRUE(g.Battle.NoFlee);  // only "1" lets the player flee
    EXPECT_FALSE(g.Battle.PlayerTurn);
    EXPECT_FALSE(w.endfight);
    EXPECT_TRUE(w.EventLines().empty());
}

TEST_F(BattleSetupTest, ARandomEncounterPicksAmongTheFittingEntriesByTheDraw) {
    WriteEnemies(Enemy("Rat", "Warrior") + Enemy("Bat", "Mage") + Enemy("Imp", "Warrior"));
    GameState& g = Game();
    // At level 1: Rat and, by "All" in either bound, Bat and Imp fit.
    g.Level.MapEnemyList = "Rat-Warrior:1:5/0//Orc-Warrior:3:4/Bat-Mage:All:0/Imp-Warrior:7:All";
    g.Player.WeaponIsFists = true;  // the enemy's sword moves first

    struct Case {
        double draw;
        const char* enemy;
    };
    for (const Case c : {Case{0.0, "Rat"}, Case{0.33, "Rat"}, Case{0.34, "Bat"}, Case{0.66, "Bat"}, Case{0.67, "Imp"},
                         Case{0.99, "Imp"}}) {
        platform::ScriptRandom({c.draw});
        BattleScreen& w = Start();
        EXPECT_EQ(w.ename.asText(), c.enemy) << c.draw;
        EXPECT_FALSE(g.Battle.PlayerTurn);
        delete &w;
    }
}

TEST_F(BattleSetupTest, TheChosenKeyAndOnlyTheKeysAfterItAreSearched) {
    WriteEnemies(Enemy("Rat", "Warrior"));
    Game().Level.MapEnemyList = "Rat-Warrior:1:5/Bat-Mage:1:5";
    platform::ScriptRandom({0.9});
    BattleScreen& w = Start();
    EXPECT_EQ(w.EventLines(), std::vector<std::string>{"The enemy fled at the sight of you!"});
    EXPECT_TRUE(w.endfight);
    EXPECT_EQ(w.etype.asText(), "");
}

TEST_F(BattleSetupTest, NoEnemyToFightEndsTheBattleWithANoticeOrSilently) {
    GameState& g = Game();
    WriteEnemies(Enemy("Rat", "Warrior", "30", "2", "", "1") + Enemy("&Shade", "Mage"));
    struct Case {
        const char* mapList;
        bool eventBattle;
        const char* eventKeys;
        const char* line;  // "" for none
        bool over;
    };
    for (const Case c : {
             Case{"0", false, "", "", false},                                           // no encounters here
             Case{"Rat-Warrior:4:9", false, "", "The enemy fled at the sight of you!", true},  // above the level
             Case{"0", true, "Wolf-Warrior", "The enemy fled at the sight of you!", true},   // not in the list
             Case{"0", true, "&Shade-Mage", "Your opponent fled at the sight of you!", true},  // blank name
         }) {
        g.Level.MapEnemyList = c.mapList;
        g.Battle.EventBattle = c.eventBattle;
        g.Battle.BattleEnemyList = c.eventKeys;
        BattleScreen& w = Start();
        const std::vector<std::string> expected =
            std::string(c.line).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line};
        EXPECT_EQ(w.EventLines(), expected) << c.mapList << " " << c.eventKeys;
        EXPECT_EQ(w.endfight, c.over) << c.mapList << " " << c.eventKeys;
        delete &w;
    }
    // The blank-named enemy is set up all the same.
    g.Battle.BattleEnemyList = "&Shade-Mage";
    EXPECT_EQ(Start().etype.asText(), "Mage");
}

TEST_F(BattleSetupTest, AMissingListFileKeepsTheListHeldFromBefore) {
    GameState& g = Game();
    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = "Rat-Warrior";
    BattleScreen& fled = Start();  // no file, nothing held
    EXPECT_TRUE(fled.endfight);
    delete &fled;

    g.Battle.EnemyList = Enemy("Rat", "Warrior");
    EXPECT_EQ(Start().ename.asText(), "Rat");
}

TEST_F(BattleSetupTest, ThePicturePathIsStoredWithGraveAccents) {
    WritePicture("\\images\\enemies\\orc.bmp", 30, 40);
    WriteEnemies(Enemy("Orc", "Warrior", "30", "2", "`images`enemies`orc.bmp") +
                 Enemy("Bad", "Warrior", "30", "2", "`images`none.bmp") +
                 Enemy("Out", "Warrior", "30", "2", "`..`..`etc`passwd"));
    GameState& g = Game();
    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = "Orc-Warrior";
    BattleScreen& w = Start();
    EXPECT_EQ(w.badguypic->picture().size(), QSize(30, 40));
    delete &w;
    for (const char* key : {"Bad-Warrior", "Out-Warrior"}) {  // no picture shown, no crash
        g.Battle.BattleEnemyList = key;
        BattleScreen& none = Start();
        EXPECT_TRUE(none.badguypic->picture().isNull()) << key;
        EXPECT_EQ(none.ename.asText(), std::string(key).substr(0, 3));
        delete &none;
    }
}

TEST(BattleFirstTurn, TheLongerWeaponMovesFirst) {
    const WeaponClasses fists{true, false, false}, sword{false, true, false}, bow{false, false, true}, none{};
    auto never = []() -> double {
        ADD_FAILURE() << "no draw expected";
        return 0;
    };
    struct Case {
        WeaponClasses player, enemy;
        std::optional<bool> playerFirst;
    };
    for (const Case& c : {Case{sword, bow, false}, Case{bow, sword, true}, Case{fists, sword, false},
                          Case{sword, fists, true}, Case{bow, fists, true}, Case{fists, bow, false},
                          Case{sword, none, std::nullopt}, Case{none, bow, std::nullopt}})
        EXPECT_EQ(FirstTurnIsPlayer(c.player, c.enemy, never), c.playerFirst);
    EXPECT_EQ(FirstTurnIsPlayer(bow, bow, [] { return 0.5; }), true);
    EXPECT_EQ(FirstTurnIsPlayer(fists, fists, [] { return 0.51; }), false);
}

}  // namespace
}  // namespace mv
