// The battle's set-up: which enemy is met, what is read of its record, and
// the notices when no enemy can be fought.
#include <gtest/gtest.h>

#include <QLabel>

#include <filesystem>
#include <functional>

#include "combat/battle_setup.h"
#include "formats/numbers.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/combat/battle_window_fixture.h"

namespace mv {
namespace {

using test::BattleWindowFixture;

// Adds nothing to the fixture: each test writes its own enemy list to the data folder and builds
// the window through Start().
class BattleSetupTest : public BattleWindowFixture {};

TEST_F(BattleSetupTest, AnEventBattleTakesTheFirstKeyFoundAndReadsTheWholeRecord) {
    // The second record's spells hold one skill each of HP, Dam and MP. Set-up sorts them: the HP
    // skill becomes the heal (name "Heal", power 8 from its last field), the MP skill becomes the
    // restorer ("Rest", 1.5 from its second field, erestorer -1), and only the Dam skill is left
    // in espells.
    WriteEnemies(Enemy("Rat", "Warrior") +
                 Enemy(" Orc &Big", "Both", "30", "3", "", "0", "/Heal:3:1:HP:8/Zap:2:1:Dam:4/Rest:1.5:1:MP:5",
                       "|Axe-Sword:50:1"));
    GameState& g = Game();
    g.Battle.EventBattle = true;
    // The keys are tried in order. "Ghost-Mage" has no record and the empty key between the
    // slashes is passed over, so the third key decides. Its record name " Orc &Big" shows as plain
    // "Orc".
    g.Battle.BattleEnemyList = "Ghost-Mage//\x20Orc &Big-Both";
    // The enemy's type "Both" gives it the bow (earrow), and bow against sword gives the enemy the
    // first turn. That is why PlayerTurn is false below, though it was set true.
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
    // The record's flee field is "0", so NoFlee is set.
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
    // The boundaries fit index = floor(draw × 3): 0.33 gives 0.99, so Rat; 0.34 gives 1.02, so
    // Bat; 0.67 gives 2.01, so Imp.
    for (const Case c : {Case{0.0, "Rat"}, Case{0.33, "Rat"}, Case{0.34, "Bat"}, Case{0.66, "Bat"}, Case{0.67, "Imp"},
                         Case{0.99, "Imp"}}) {
        platform::ScriptRandom({c.draw});
        BattleScreen& w = Start();
        EXPECT_EQ(w.ename.asText(), c.enemy) << c.draw;
        EXPECT_FALSE(g.Battle.PlayerTurn);
        // Frees this pass's window before the next pass starts another with the next scripted
        // draw.
        delete &w;
    }
}

TEST_F(BattleSetupTest, TheChosenKeyAndOnlyTheKeysAfterItAreSearched) {
    WriteEnemies(Enemy("Rat", "Warrior"));
    // Both entries fit at level 1. The draw 0.9 over two entries picks Bat (0.9 × 2 = 1.8, index
    // 1). Bat has no record, and the search does not fall back to Rat, which lies before the
    // chosen key.
    Game().Level.MapEnemyList = "Rat-Warrior:1:5/Bat-Mage:1:5";
    platform::ScriptRandom({0.9});
    BattleScreen& w = Start();
    EXPECT_EQ(w.EventLines(), std::vector<std::string>{"The enemy fled at the sight of you!"});
    EXPECT_TRUE(w.endfight);
    EXPECT_EQ(w.etype.asText(), "");
}

// Each way of finding no enemy ends the battle at once, and the empty
// enemy never acts, even on its turn.
TEST_F(BattleSetupTest, NoEnemyToFightEndsTheBattleWithANoticeOrSilently) {
    GameState& g = Game();
    // Rat's record allows flight ("1"). "&Shade" is a name that reads as blank, which the fourth
    // case relies on.
    WriteEnemies(Enemy("Rat", "Warrior", "30", "2", "", "1") + Enemy("&Shade", "Mage"));
    struct Case {
        const char* mapList;
        bool eventBattle;
        const char* eventKeys;
        const char* line;  // "" for none
    };
    for (const Case c : {
             Case{"0", false, "", ""},                                               // no encounters here
             Case{"Rat-Warrior:4:9", false, "", "The enemy fled at the sight of you!"},  // above the level
             Case{"0", true, "Wolf-Warrior", "The enemy fled at the sight of you!"},     // not in the list
             Case{"0", true, "&Shade-Mage", "Your opponent fled at the sight of you!"},  // blank name
         }) {
        SCOPED_TRACE(std::string(c.mapList) + " " + c.eventKeys);
        g.Level.MapEnemyList = c.mapList;
        g.Battle.EventBattle = c.eventBattle;
        g.Battle.BattleEnemyList = c.eventKeys;
        BattleScreen& w = Start();
        // An empty line in the case means no line at all is expected.
        const std::vector<std::string> expected =
            std::string(c.line).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line};
        EXPECT_EQ(w.EventLines(), expected);
        EXPECT_TRUE(w.endfight);
        EXPECT_EQ(w.result, BattleResult::NoEnemy);
        // Forces the enemy's turn. An unchanged clock after the tick shows the empty enemy took
        // not even its pause, and the unchanged log shows it did nothing.
        g.Battle.PlayerTurn = false;
        const auto before = platform::Now();
        w.Timer1_Timer();
        EXPECT_EQ(platform::Now(), before);
        EXPECT_EQ(w.EventLines(), expected);
        delete &w;
    }
    // The blank-named enemy is set up all the same.
    g.Battle.BattleEnemyList = "&Shade-Mage";
    // Even with a blank name the record is read, so the type still comes through.
    EXPECT_EQ(Start().etype.asText(), "Mage");
}

// A list that cannot be read is no enemy, with a notice: never the list an
// earlier battle read, and never an exception out of the window's load.
TEST_F(BattleSetupTest, AnUnreadableEnemyListIsNoEnemyWithANotice) {
    GameState& g = Game();
    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = "Rat-Warrior";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* error;
    };
    // The path as stored in the game state. The notice checked below quotes it in this backslashed
    // form.
    const std::string stored = g.Vantor.ListFiles[3];  // \data\enemies.mve
    for (const Case& c : {
             Case{"missing", [] {}, ""},
             Case{"a folder", [&] { std::filesystem::create_directories(folder_ / "data" / "enemies.mve"); },
                  "(Is a directory)"},
             Case{"empty", [&] { WriteFile(stored, ""); }, "(Input past end of file)"},
             Case{"no record", [&] { WriteEnemies(""); }, "(The list holds no enemy)"},
         }) {
        SCOPED_TRACE(c.what);
        // Each case starts from no data folder at all. The "missing" case makes nothing more.
        std::filesystem::remove_all(folder_ / "data");
        c.make();
        g.Battle.EnemyList = Enemy("Rat", "Warrior");  // what an earlier battle read
        BattleScreen* w = nullptr;
        // Start() must neither throw nor leave a second window. The window it returns is the one
        // BattleScreen::Existing() reports.
        ASSERT_NO_THROW(w = &Start());
        EXPECT_EQ(BattleScreen::Existing(), w);
        EXPECT_EQ(w->EventLines(), std::vector<std::string>{"The enemy fled at the sight of you!"});
        EXPECT_TRUE(w->endfight);
        EXPECT_EQ(w->etype.asText(), "");
        EXPECT_EQ(g.Battle.EnemyList, "");
        EXPECT_EQ(PopupBox::Get().caption(), "Battle Error");
        const std::string notice = PopupBox::Get().text();
        // rfind(..., 0) == 0 is a starts-with test: the fixed preamble must open the notice,
        // ending at the "(" that opens the error text.
        EXPECT_EQ(notice.rfind("There was an error loading the Enemy List:\r\n\\data\\enemies.mve\r\nThis is "
                               "the Error:\r\n(",
                               0),
                  0u)
            << notice;
        EXPECT_NE(notice.find(c.error), std::string::npos) << notice;
        // Closes the notice so the next case reads its own caption and text.
        PopupBox::Get().cmdclosepopup_Click();
        delete w;
    }
}

TEST_F(BattleSetupTest, ThePicturePathIsStoredWithGraveAccents) {
    WritePicture("\\images\\enemies\\orc.bmp", 30, 40);
    // Grave accents stand for backslashes, so "`images`enemies`orc.bmp" resolves to the 30×40
    // picture written above. Bad names a file that does not exist. Out climbs above the folder
    // with "..".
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
        // Each test key's name is its first three letters, so the record was read even though its
        // picture was not shown.
        EXPECT_EQ(none.ename.asText(), std::string(key).substr(0, 3));
        delete &none;
    }
}

// The set-up's choice as a plain rule: the draw only for a random battle
// with fitting entries, the list read only when a record is looked up.
TEST(EnemyChoice, DrawsAndReadsOnlyWhatTheBattleNeeds) {
    using Outcome = BattleSetupResult::Outcome;
    struct Case {
        const char* what;
        bool eventBattle;
        const char* mapList;
        const char* keys;
        bool draws, reads;
        Outcome outcome;
        const char* enemy;
    };
    for (const Case& c : {
             Case{"no encounters", false, "0", "", false, false, Outcome::NoEncounters, ""},
             Case{"none fits", false, "Rat-Warrior:5:9", "", false, false, Outcome::NoEnemy, ""},
             Case{"random", false, "Rat-Warrior:1:5/Bat-Mage:1:5", "", true, true, Outcome::Enemy, "Bat"},
             Case{"event", true, "0", "Imp-Mage/Rat-Warrior", false, true, Outcome::Enemy, "Rat"},
             Case{"event, not listed", true, "", "Imp-Mage", false, true, Outcome::NoEnemy, ""},
         }) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh game, so no list or flag carries over from the case
        // before.
        ResetGame();
        GameState& g = Game();
        g.Player.PlayerLevel = GameValue::Number(1);
        g.Battle.EventBattle = c.eventBattle;
        g.Level.MapEnemyList = c.mapList;
        g.Battle.BattleEnemyList = c.keys;
        int draws = 0, reads = 0;
        // The draw and the read are passed in as functions so the test can count their calls. The
        // draw always returns 0.9; with Rat and Bat both fitting, that picks Bat (index 1 of 2).
        const BattleSetupResult r = ChooseEnemy(
            g,
            [&] {
                ++draws;
                return 0.9;
            },
            [&] {
                ++reads;
                // Records are separated by ",,", and each opens with a backslash before the name.
                // Bat's picture field holds "`a`b.bmp" and its flee field holds "1".
                return EnemyListRead{"\\Rat:Warrior:30:7:2:5:6:4:3:2:40:12:1:2:1:0:10:0::1,,"
                                     "\\Bat:Mage:9:7:1:5:6:4:3:2:40:12:1:2:1:0:10:0:`a`b.bmp:1,,",
                                     ""};
            });
        EXPECT_EQ(draws, c.draws ? 1 : 0);
        EXPECT_EQ(reads, c.reads ? 1 : 0);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.enemy.ename.asText(), c.enemy);
        // Only the Bat case checks the rest of the result. Its accented picture path becomes
        // "\a\b.bmp", its flee field "1" leaves noFlee false, and the Mage type fights with fists.
        if (std::string(c.enemy) == "Bat") {
            EXPECT_EQ(r.picture, "\\a\\b.bmp");
            EXPECT_FALSE(r.noFlee);
            EXPECT_TRUE(r.enemy.efists);
        }
    }
}

// A number too large for a double reads as the largest number, not as 0: an
// enemy typed with "1e400" hit points does not start the battle beaten.
TEST(EnemyChoice, HugeNumbersReadAsTheLargestNumber) {
    // "1e400" and "2e308" overflow a double. Both read as kLargestNumber, so the enemy starts with
    // huge HP rather than 0 and is not beaten before the fight.
    const EnemyState e = EnemyFromRecord("Brute:Warrior:1e400:2e308:1:1e308,,");
    EXPECT_EQ(e.ehp.asNumber(), kLargestNumber);
    EXPECT_EQ(e.emp.asNumber(), kLargestNumber);
}

TEST(EnemyChoice, AShortRecordReadsAsEmptyFieldsAndTheLastHealSkillWins) {
    const EnemyState e = EnemyFromRecord("Orc:Warrior,/Mend:1:1:HP:3/Cure:2:1:HP:5/Bolt:1:1:Dam:4");
    EXPECT_EQ(e.ename.asText(), "Orc");
    EXPECT_EQ(e.ehp.asText(), "");
    EXPECT_EQ(e.ehealname.asText(), "Cure");
    EXPECT_EQ(e.ehealpower.asText(), "5");
    EXPECT_EQ(e.espells.asText(), "/Bolt:1:1:Dam:4");
    EXPECT_EQ(e.earticles.asText(), "");
    EXPECT_FALSE(e.efists || e.esword || e.earrow);
    EXPECT_EQ(e.erestorer, 0);
}

TEST(BattleFirstTurn, TheLongerWeaponMovesFirst) {
    // The brace order is fists, sword, bow, as the names show. The value none has no weapon class
    // at all.
    const WeaponClasses fists{true, false, false}, sword{false, true, false}, bow{false, false, true}, none{};
    // If classes differ or one side has none, no draw may be taken. This draw fails the test if it
    // is called.
    auto never = []() -> double {
        ADD_FAILURE() << "no draw expected";
        return 0;
    };
    struct Case {
        WeaponClasses player, enemy;
        std::optional<bool> playerFirst;
    };
    // Bow beats sword and sword beats fists, whichever side holds them. If either side has no
    // class, there is no answer.
    for (const Case& c : {Case{sword, bow, false}, Case{bow, sword, true}, Case{fists, sword, false},
                          Case{sword, fists, true}, Case{bow, fists, true}, Case{fists, bow, false},
                          Case{sword, none, std::nullopt}, Case{none, bow, std::nullopt}})
        EXPECT_EQ(FirstTurnIsPlayer(c.player, c.enemy, never), c.playerFirst);
    // When both sides hold the same class, the draw decides: 0.5 still gives the player the first
    // turn, 0.51 gives it to the enemy.
    EXPECT_EQ(FirstTurnIsPlayer(bow, bow, [] { return 0.5; }), true);
    EXPECT_EQ(FirstTurnIsPlayer(fists, fists, [] { return 0.51; }), false);
}

}  // namespace
}  // namespace mv
