/*
 * Tests ChangeVariable, which takes "name:op:value" text and changes a built-in player field, the
 * position, day or night, a picture path, the current level or a user variable, reporting each
 * side effect to a RecordingActionHost. The fixture sets up a known player (gold 100, HP 20 of 30,
 * SP 5 of 10, experience 400 with 600 to go, standing at 2;3 on a 9 by 9 map), so each case can
 * trace its numbers from there. Operators are matched with their blanks: " = ", " += " and " -= ",
 * and any other operator leaves values as they were, except for the cases noted in the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "events/change_variable.h"
#include "platform/system/random.h"
#include "state/game_state.h"
#include "tests/events/recording_action_host.h"

namespace mv {
namespace {

// Short builders for number and text values, so expected values read as N(150) or T("Tom").
GameValue N(double n) { return GameValue::Number(n); }
GameValue T(const std::string& t) { return GameValue::Text(t); }

// Joins the parts with ":", so any blanks around the operator must be written in op.
std::string Data(const std::string& name, const std::string& op, const std::string& value) {
    return name + ":" + op + ":" + value;
}

class ChangeVariableTest : public testing::Test {
protected:
    void SetUp() override {
        ResetGame();
        PlayerState& p = Game().Player;
        p.PlayerName = T("Tom");
        p.PlayerGold = N(100);
        p.PlayerHP = N(20);
        p.PlayerMaxHP = N(30);
        p.PlayerSP = N(5);
        p.PlayerMaxSP = N(10);
        p.PlayerExperience = N(400);
        p.ExpToNextLevel = N(600);
        p.PlayerX = N(2);
        p.PlayerY = N(3);
        // The sprite offsets are the cell times 360, matching what position changes produce.
        p.SpriteLeft = 2 * 360;
        p.SpriteTop = 3 * 360;
        p.dayn = GameValue::Truth(true);
        Game().Level.MapWidth = N(9);
        Game().Level.MapHeight = N(9);
    }
    // The scripted random sequence is cleared so it cannot outlive the test.
    void TearDown() override {
        platform::ClearRandomScript();
        ResetGame();
    }

    ChangeOutcome Change(const std::string& name, const std::string& op, const std::string& value) {
        return ChangeVariable(Game(), host_, Data(name, op, value));
    }
    test::RecordingActionHost host_;
};

TEST_F(ChangeVariableTest, NumbersTextsAndOperatorsOverTheBuiltInNames) {
    struct Case {
        const char* name;
        const char* op;
        const char* value;
        std::function<GameValue()> field;
        GameValue expected;
    };
    PlayerState& p = Game().Player;
    const auto gold = [&p] { return p.PlayerGold; };
    const auto name = [&p] { return p.PlayerName; };
    // Traces: gold 100 += 50 gives 150, -= 250 gives -150, and += "&Player HP" adds 20 for 120. On
    // text, += appends ("Tomson") and -= puts the value in front ("sonTom").
    const std::vector<Case> cases = {
        {"&Player Gold", " += ", "50", gold, N(150)},
        {"&Player Gold", " -= ", "250", gold, N(-150)},  // no lower limit
        {"&Player Gold", " = ", "7", gold, N(7)},
        {"&Player Gold", " = ", "rich", gold, T("rich")},  // stored as valued
        {"&Player Gold", " *= ", "7", gold, N(100)},       // any other operator: unchanged
        {"&Player Gold", " += ", "&Player HP", gold, N(120)},
        {"&Player Gold", " += ", "word", gold, N(100)},  // no arithmetic on a word
        {"&Player Name", " += ", "son", name, T("Tomson")},
        {"&Player Name", " -= ", "son", name, T("sonTom")},
        {"&Player Name", " = ", "Ann", name, T("Ann")},
        {"&Player Name", "+=", "son", name, T("Tom")},  // blanks belong to the operator
        {"&Player Boots Name", " += ", " of speed", [&p] { return p.Boots.Name; }, T(" of speed")},
        {"&Player Weapon Power", " += ", "4", [&p] { return p.Weapon.Power; }, N(4)},
        {"&Player Gloves Max Durability", " = ", "80", [&p] { return p.Gloves.MaxDurability; }, N(80)},
        {"&Player Level", " += ", "1", [&p] { return p.PlayerLevel; }, N(1)},
        {"&Days Passed", " += ", "2", [&p] { return p.dayspassed; }, N(2)},
        {"&Player Image", " nonsense ", "\\images\\npcs\\me.bmp", [&p] { return p.PlayerImage; },
         T("\\images\\npcs\\me.bmp")},
    };
    for (const Case& c : cases) {
        // SetUp restores the baseline before each case.
        SetUp();
        host_.calls.clear();
        EXPECT_EQ(Change(c.name, c.op, c.value), ChangeOutcome::Done);
        EXPECT_EQ(c.field(), c.expected) << c.name << "'" << c.op << "'" << c.value;
        ASSERT_FALSE(host_.calls.empty());
        // Every case ends its log with UpdateStats.
        EXPECT_EQ(host_.calls.back(), "UpdateStats") << c.name;
    }
}

TEST_F(ChangeVariableTest, PointsStopAtTheirMaximumAndTheDeathCheckFollowsHitPoints) {
    PlayerState& p = Game().Player;
    // HP 20 += 1000 stops at the maximum 30, and an HP change logs CheckForDeath before
    // UpdateStats.
    Change("&Player HP", " += ", "1000");
    EXPECT_EQ(p.PlayerHP, N(30));
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"CheckForDeath", "UpdateStats"}));

    Change("&Player HP", " = ", "0");
    EXPECT_EQ(p.PlayerHP, N(0));  // no lower limit: the death check decides

    // "&Player MP" writes PlayerSP: 5 + 99 stops at the maximum 10.
    Change("&Player MP", " += ", "99");
    EXPECT_EQ(p.PlayerSP, N(10));

    p.PlayerHP = N(25);
    // Lowering a maximum pulls the current value down: HP 25 with maximum 12 gives 12, and maximum
    // SP 10 - 8 = 2 pulls SP from 5 to 2.
    Change("&Player Max HP", " = ", "12");
    EXPECT_EQ(p.PlayerMaxHP, N(12));
    EXPECT_EQ(p.PlayerHP, N(12));

    Change("&Player Max SP", " -= ", "8");
    EXPECT_EQ(p.PlayerSP, N(2));
}

TEST_F(ChangeVariableTest, ExperienceCountsDownToTheNextLevelWithoutALevelUp) {
    PlayerState& p = Game().Player;
    // ExpToNextLevel moves against experience by the same amount: 400 + 700 = 1100 and 600 - 700 =
    // -100, with no level-up pending. Then -= 100 gives 1000 and 0, and the assignment of 5 leaves
    // it at 0.
    Change("&Player Experience", " += ", "700");
    EXPECT_EQ(p.PlayerExperience, N(1100));
    EXPECT_EQ(p.ExpToNextLevel, N(-100));
    EXPECT_FALSE(Game().Flags.LevelUpPending);

    Change("&Player Experience", " -= ", "100");
    EXPECT_EQ(p.PlayerExperience, N(1000));
    EXPECT_EQ(p.ExpToNextLevel, N(0));

    Change("&Player Experience", " = ", "5");
    EXPECT_EQ(p.PlayerExperience, N(5));
    EXPECT_EQ(p.ExpToNextLevel, N(0));
}

TEST_F(ChangeVariableTest, TheOperandIsValuedAnewForEachUse) {
    // "&Random" is valued once per use: 0.25 is added to experience (400.25), then 0.75 is taken
    // off the 600 to go (599.25).
    platform::ScriptRandom({0.25, 0.75});
    Change("&Player Experience", " += ", "&Random");
    EXPECT_DOUBLE_EQ(Game().Player.PlayerExperience.asNumber(), 400.25);
    EXPECT_DOUBLE_EQ(Game().Player.ExpToNextLevel.asNumber(), 599.25);
}

TEST_F(ChangeVariableTest, ThePositionIsKeptOnTheMapOnBothSidesAndTheSpriteStandsOnIt) {
    PlayerState& p = Game().Player;
    const struct {
        const char* name;
        const char* op;
        const char* value;
        double cell;
    } cases[] = {
        {"&Player X", " += ", "20", 9}, {"&Player X", " += ", "-20", 0}, {"&Player X", " -= ", "5", 0},
        {"&Player X", " -= ", "-20", 9}, {"&Player X", " = ", "-4", 0},  {"&Player X", " = ", "12", 9},
        {"&Player X", " = ", "4", 4},    {"&Player Y", " += ", "3", 6},   {"&Player Y", " -= ", "5", 0},
        {"&Player Y", " = ", "99", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.op + c.value);
        SetUp();
        host_.calls.clear();
        Change(c.name, c.op, c.value);
        const bool x = std::string(c.name) == "&Player X";
        EXPECT_EQ(x ? p.PlayerX : p.PlayerY, N(c.cell));
        EXPECT_EQ(x ? p.SpriteLeft : p.SpriteTop, c.cell * 360);
        EXPECT_EQ(host_.calls.front(), "RedrawMap");
    }

    // A word is no position; any other operator changes nothing; both redraw.
    SetUp();
    host_.calls.clear();
    // A word and an unknown operator both leave X at 2, yet each logs RedrawMap and UpdateStats.
    Change("&Player X", " = ", "east");
    Change("&Player X", " ? ", "1");
    EXPECT_EQ(p.PlayerX, N(2));
    EXPECT_EQ(p.SpriteLeft, 2 * 360);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"RedrawMap", "UpdateStats", "RedrawMap", "UpdateStats"}));
}

TEST_F(ChangeVariableTest, DayAndNight) {
    PlayerState& p = Game().Player;
    // "&Night" = "True" stores the truth value false in dayn, whereas "&Day" = "True" stores the
    // text "True", which asTruth reads as true.
    Change("&Night", " = ", "True");
    EXPECT_EQ(p.dayn, GameValue::Truth(false));
    Change("&Night", " = ", "true");  // only the exact texts
    EXPECT_EQ(p.dayn, GameValue::Truth(false));
    Change("&Day", " = ", "True");
    EXPECT_EQ(p.dayn, T("True"));
    EXPECT_TRUE(p.dayn.asTruth());
    // Here the operator and value make no difference: Night += "anything" gives false and Day -=
    // "" gives true.
    Change("&Night", " += ", "anything");
    EXPECT_FALSE(p.dayn.asTruth());
    Change("&Day", " -= ", "");
    EXPECT_TRUE(p.dayn.asTruth());
    // Each of the five changes logged a RedrawMap.
    EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "RedrawMap"), 5);
}

TEST_F(ChangeVariableTest, PicturePathsLoadTheSheetOnlyWhenTheyChange) {
    PlayerState& p = Game().Player;
    p.Shield.PicturePath = T("\\images\\shield\\a.bmp");
    // The same path as the one already held loads nothing and only logs UpdateStats.
    Change("&Player Shield Picture Path", " = ", "\\images\\shield\\a.bmp");
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"UpdateStats"}));

    // A picture that cannot be read: the old path and picture stay, so a
    // save never names a picture it cannot load.
    host_.sheetLoads = false;
    // A new path calls LoadSheet for the Shield slot even with an unknown operator; when the load
    // fails, the old path stays.
    Change("&Player Shield Picture Path", " whatever ", "\\images\\shield\\b.bmp");
    EXPECT_EQ(p.Shield.PicturePath, T("\\images\\shield\\a.bmp"));
    EXPECT_EQ(host_.calls[1], "LoadSheet " + std::to_string(static_cast<int>(SheetSlot::Shield)) +
                                  " \\images\\shield\\b.bmp");

    host_.sheetLoads = true;
    Change("&Player Shield Picture Path", " = ", "\\images\\shield\\b.bmp");
    EXPECT_EQ(p.Shield.PicturePath, T("\\images\\shield\\b.bmp"));

    // The player's own picture is not loaded, but an unreadable one is not taken either.
    p.PlayerImage = T("\\images\\npcs\\me.bmp");
    host_.sheetLoads = false;
    // With sheetLoads false the new image path is not taken.
    Change("&Player Image", " = ", "\\images\\npcs\\gone.bmp");
    EXPECT_EQ(p.PlayerImage, T("\\images\\npcs\\me.bmp"));
}

TEST_F(ChangeVariableTest, CurrentLevelEntersTheMapAtItsStart) {
    // Setting the current level enters that map through the host before the stats update.
    EXPECT_EQ(Change("&Current Level", " = ", "\\maps\\cave.mvm"), ChangeOutcome::Done);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"EnterMap \\maps\\cave.mvm", "UpdateStats"}));
}

TEST_F(ChangeVariableTest, UserVariablesKeepTheirPlaceAndNewOnesComeLast) {
    // User variables are "|name=value" pairs. A change rewrites the value in place and a new name
    // goes at the end; "Door" -= 2 starts from 0 and gives -2, and += on text appends ("Bo" to
    // "Bob").
    Game().Player.UserVariables.Assign("|Keys=5|Name=Bo");
    const std::string& vars = Game().Player.UserVariables.text();
    Change("&Keys", " += ", "3");
    EXPECT_EQ(vars, "|Keys=8|Name=Bo");
    Change("&Door", " -= ", "2");
    EXPECT_EQ(vars, "|Keys=8|Name=Bo|Door=-2");
    Change("&Name", " += ", "b");
    EXPECT_EQ(vars, "|Keys=8|Name=Bob|Door=-2");
    Change("&Keys", " = ", "open");
    EXPECT_EQ(vars, "|Keys=open|Name=Bob|Door=-2");
    Change("&Keys", " -= ", "1");  // no arithmetic on a word: unchanged
    Change("&Door", " ^= ", "1");  // nor for another operator
    EXPECT_EQ(vars, "|Keys=open|Name=Bob|Door=-2");
    Change("&Lamp", " = ", "1");
    EXPECT_EQ(vars, "|Keys=open|Name=Bob|Door=-2|Lamp=1");
}

TEST_F(ChangeVariableTest, PlayerSpAndPlayerMpBothWriteTheSkillPoints) {
    Change("&Player SP", " = ", "8");
    EXPECT_EQ(Game().Player.PlayerSP, N(8));
    Change("&Player SP", " += ", "10");  // kept to the maximum, as for "&Player MP"
    EXPECT_EQ(Game().Player.PlayerSP, N(10));
    Change("&Player MP", " -= ", "4");
    EXPECT_EQ(Game().Player.PlayerSP, N(6));
    // Neither name creates a user variable.
    EXPECT_EQ(Game().Player.UserVariables.text(), "");
}

TEST_F(ChangeVariableTest, TruthWordsCountAsMinusOneAndZero) {
    // The truth words count as numbers: Lever True is -1, so -1 + 1 = 0, and Door False is 0, so 0
    // - (-1) = 1.
    Game().Player.UserVariables.Assign("|Lever=True|Door=False");
    const std::string& vars = Game().Player.UserVariables.text();
    Change("&Lever", " += ", "1");
    Change("&Door", " -= ", "True");
    EXPECT_EQ(vars, "|Lever=0|Door=1");
}

TEST_F(ChangeVariableTest, ANameWithoutAmpersandIsASyntaxError) {
    // Without the ampersand nothing changes, and the notice's example puts "&" before the given
    // name: "(EG: &Player Gold)".
    EXPECT_EQ(Change("Player Gold", " += ", "50"), ChangeOutcome::SyntaxError);
    EXPECT_EQ(Game().Player.PlayerGold, N(100));
    EXPECT_EQ(host_.calls,
              (std::vector<std::string>{"Notice Syntax Error: A variable name must be declared with an "
                                        "ampersand(&) preceding it!\r\n(EG: &Player Gold)"}));
    host_.calls.clear();
    // Empty data is a syntax error as well.
    EXPECT_EQ(ChangeVariable(Game(), host_, ""), ChangeOutcome::SyntaxError);
}

}  // namespace
}  // namespace mv
