// Values of the event language in a game on the map, each written by a
// Change Variable action and read back by a message placeholder and by an
// event's condition: decimal sums on every numeric field of the player,
// positions, and every code the level editor's help names.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QRadioButton>

#include "formats/numbers.h"
#include "platform/ui/rich_text_box.h"
#include "state/game_state.h"
#include "state/help_topics.h"
#include "state/user_variables.h"
#include "tests/world/movement_fixture.h"
#include "world/key_codes.h"
#include "world/movement.h"

namespace mv::test {
namespace {

GameValue N(double n) { return GameValue::Number(n); }
GameValue T(const std::string& t) { return GameValue::Text(t); }

// A value as a test failure names it: its kind, and a number to its last digit.
std::string Described(const GameValue& v) {
    if (v.isNumber()) {
        char digits[32];
        const double n = v.asNumber();
        return "number " + std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    }
    if (v.isText()) return "text \"" + v.asText() + "\"";
    if (v.isTruth()) return "truth " + v.asText();
    return "empty";
}

std::string Change(const std::string& name, const std::string& op, const std::string& value) {
    return "*" + name + ":" + op + ":" + value + "^1";
}

class ValuesInPlayTest : public MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        Play("\\maps\\town.mvm", SampleMap(8, 6));  // columns 0 to 3 walkable
        main_->show();
        main_->optmessage[1]->setChecked(true);  // messages shown at once
        PlayerState& p = Game().Player;
        p.PlayerHP = N(10);
        p.PlayerMaxHP = N(100);
        p.PlayerSP = N(10);
        p.PlayerMaxSP = N(100);
        Place(1, 2);
    }

    // The actions run as an event's actions.
    void Run(const std::string& actions) { main_->EventActions(actions); }

    // Whether an event with this condition fires.
    bool Holds(const std::string& left, const std::string& op, const std::string& right) {
        std::string& journal = Game().Player.JournalText;
        journal.clear();
        main_->CheckEvents(false, T("Item"), T("Item"),
                           "\xDC" "Check\xA3-2;-2\xA3\xF4" + left + ":" + op + ":" + right + "\xA3*fired^9");
        return !journal.empty();
    }

    // What a message shows for the placeholder "#(" code ")".
    std::string Shown(const std::string& code) {
        main_->StartMessage("", "#(" + code + ")");
        const std::string shown = main_->txtmessage->text();
        main_->Form_KeyDown(LetterKey('M'), 0);
        EXPECT_TRUE(main_->MessageFrame->isHidden());
        return shown;
    }
};

// Amounts of up to three decimals, put on each numeric field by " += " and
// " -= " and then taken back: every sum shows as the decimal it is, an event
// compares the field equal to what is shown, and taking the amounts back
// gives the field back.
TEST_F(ValuesInPlayTest, DecimalSumsOnEveryNumericFieldCompareAsShownAndTakeBack) {
    PlayerState& p = Game().Player;
    struct Field {
        std::string name;
        std::function<GameValue&()> field;
        int startAbove = 1000;  // whole part of the start value, at least
    };
    std::vector<Field> fields = {
        {"&Player Level", [&p]() -> GameValue& { return p.PlayerLevel; }},
        {"&Player Experience", [&p]() -> GameValue& { return p.PlayerExperience; }},
        {"&Player Agility", [&p]() -> GameValue& { return p.PlayerAgility; }},
        {"&Player Speed", [&p]() -> GameValue& { return p.PlayerSpeed; }},
        {"&Player Strength", [&p]() -> GameValue& { return p.PlayerStrength; }},
        {"&Player Defence", [&p]() -> GameValue& { return p.PlayerDefence; }},
        {"&Player Spellpower", [&p]() -> GameValue& { return p.PlayerSpellpower; }},
        {"&Player Gold", [&p]() -> GameValue& { return p.PlayerGold; }},
        {"&Player HP", [&p]() -> GameValue& { return p.PlayerHP; }},
        {"&Player SP", [&p]() -> GameValue& { return p.PlayerSP; }},
        // The maxima stay far above the points, which they would pull down.
        {"&Player Max HP", [&p]() -> GameValue& { return p.PlayerMaxHP; }, 50000},
        {"&Player Max SP", [&p]() -> GameValue& { return p.PlayerMaxSP; }, 50000},
        {"&Player Sprite", [&p]() -> GameValue& { return p.PlayerSprite; }},
        {"&Days Passed", [&p]() -> GameValue& { return p.dayspassed; }},
    };
    for (const char* slot : {"Weapon", "Armour", "Shield", "Helmet", "Boots", "Gloves"}) {
        EquipSlot PlayerState::*member = std::string(slot) == "Weapon"   ? &PlayerState::Weapon
                                         : std::string(slot) == "Armour" ? &PlayerState::Armour
                                         : std::string(slot) == "Shield" ? &PlayerState::Shield
                                         : std::string(slot) == "Helmet" ? &PlayerState::Helmet
                                         : std::string(slot) == "Boots"  ? &PlayerState::Boots
                                                                         : &PlayerState::Gloves;
        const std::string prefix = std::string("&Player ") + slot + " ";
        fields.push_back({prefix + "Power", [&p, member]() -> GameValue& { return (p.*member).Power; }});
        fields.push_back({prefix + "Durability", [&p, member]() -> GameValue& { return (p.*member).Durability; }});
        fields.push_back(
            {prefix + "Max Durability", [&p, member]() -> GameValue& { return (p.*member).MaxDurability; }});
    }
    p.PlayerMaxHP = N(60000);
    p.PlayerMaxSP = N(60000);

    std::mt19937 draws(50);
    std::uniform_int_distribution<int> thousandths(-99999, 99999), places(0, 3), start(0, 999999), coin(0, 1);
    // A number of thousandths as the number nearest to that decimal.
    const auto decimal = [](long long k) { return static_cast<double>(k) / 1000; };
    // An amount of none to three decimals, in thousandths.
    const auto amount = [&]() -> long long {
        const int scale = 1000 / static_cast<int>(std::pow(10, places(draws)));
        return thousandths(draws) / scale * scale;
    };
    for (const Field& f : fields) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(f.name + " round " + std::to_string(round));
            const long long first = (f.startAbove * 1000LL) + amount() + start(draws);
            Run(Change(f.name, " = ", FormatNumber(decimal(first))));
            const double expStart = p.ExpToNextLevel.asNumber();

            long long sum = first;
            std::vector<std::pair<std::string, std::string>> steps;  // operator, operand
            for (int k = 0; k < 5; ++k) {
                const long long a = amount();
                const bool add = coin(draws) == 1;
                sum += add ? a : -a;
                steps.emplace_back(add ? " += " : " -= ", FormatNumber(decimal(a)));
                Run(Change(f.name, steps.back().first, steps.back().second));
            }
            const std::string shown = FormatNumber(decimal(sum));
            EXPECT_EQ(Shown(f.name.substr(1)), shown);
            EXPECT_TRUE(Holds(f.name, "==", shown)) << Described(f.field()) << " shown as " << shown;
            EXPECT_EQ(Described(f.field()), Described(N(decimal(sum))));

            // Taken back in the other order, each with the other operator.
            for (auto it = steps.rbegin(); it != steps.rend(); ++it)
                Run(Change(f.name, it->first == " += " ? " -= " : " += ", it->second));
            EXPECT_TRUE(Holds(f.name, "==", FormatNumber(decimal(first)))) << Described(f.field());
            EXPECT_EQ(Described(f.field()), Described(N(decimal(first))));
            EXPECT_EQ(p.ExpToNextLevel.asNumber(), expStart);
        }
    }
    EXPECT_EQ(p.UserVariables.text(), "");
}

TEST_F(ValuesInPlayTest, APositionSetByChangeVariableIsAWholeCellAndTheNextStepKeepsToTheGrid) {
    struct Case {
        const char* name;
        const char* op;
        const char* value;
        int x, y;            // the cell it lands on, from cell 1;2
        int xNext, yNext;    // after a step down
    } cases[] = {
        {"&Player X", " = ", "2.5", 2, 2, 2, 3},     {"&Player Y", " += ", "0.5", 1, 2, 1, 3},
        {"&Player X", " += ", "1.75", 2, 2, 2, 3},   {"&Player X", " -= ", "0.5", 0, 2, 0, 3},
        {"&Player Y", " = ", "3.9", 1, 3, 1, 4},     {"&Player X", " = ", "-0.5", 0, 2, 0, 3},
        {"&Player Y", " -= ", "-1.25", 1, 3, 1, 4},  {"&Player Y", " = ", "0.999", 1, 0, 1, 1},
        {"&Player X", " = ", "7.5", 7, 2, 7, 2},  // the last column, in the blocked half
    };
    const PlayerState& p = Game().Player;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.op + c.value);
        Place(1, 2);
        Run(Change(c.name, c.op, c.value));
        EXPECT_EQ(Described(p.PlayerX), Described(N(c.x)));
        EXPECT_EQ(Described(p.PlayerY), Described(N(c.y)));
        EXPECT_EQ(p.SpriteLeft, c.x * kTwipsPerTile);
        EXPECT_EQ(p.SpriteTop, c.y * kTwipsPerTile);
        EXPECT_TRUE(Holds(c.name, "==", std::to_string(std::string(c.name) == "&Player X" ? c.x : c.y)));

        main_->MoveChar(kKeyDown);
        EXPECT_EQ(Described(p.PlayerX), Described(N(c.xNext)));
        EXPECT_EQ(Described(p.PlayerY), Described(N(c.yNext)));
        EXPECT_EQ(p.SpriteLeft, c.xNext * kTwipsPerTile);
        EXPECT_EQ(p.SpriteTop, c.yNext * kTwipsPerTile);
    }
}

// Every code of the help's list, in the help's spelling and in the other
// one where the two differ, is written by Change Variable and read back by
// a message and a condition, and names its field, never a variable.
TEST_F(ValuesInPlayTest, EveryCodeTheHelpNamesReadsAndWritesItsField) {
    const std::string& rules = HelpTopics()[8].text;
    ASSERT_EQ(HelpTopics()[8].topic, "Special Rules");
    EXPECT_NE(rules.find("Player Name, Player Race, Player Level, Player Strength, Player Defence, Player Speed, "
                         "Player Agility, Player SpellPower, Player Gold, Player HP/MP, Player Max HP/MP, Player "
                         "Weapon/Armour/Helmet/Shield/Boots/Gloves Name/Power/Durability/Max Durability/Path, "
                         "Night/Day, Days Passed, Current Level."),
              std::string::npos)
        << "the table below is the help's list";

    PlayerState& p = Game().Player;
    struct Code {
        std::string code;
        std::string written;  // the operand of " = "
        std::function<GameValue()> field;
        GameValue held;     // what the field then holds
        std::string shown;  // what a message shows for it
    };
    std::vector<Code> codes = {
        {"Player Name", "Bryn", [&p] { return p.PlayerName; }, T("Bryn"), "Bryn"},
        {"Player Race", "Elf", [&p] { return p.PlayerRace; }, T("Elf"), "Elf"},
        {"Player Level", "4", [&p] { return p.PlayerLevel; }, N(4), "4"},
        {"Player Strength", "11", [&p] { return p.PlayerStrength; }, N(11), "11"},
        {"Player Defence", "12", [&p] { return p.PlayerDefence; }, N(12), "12"},
        {"Player Speed", "13", [&p] { return p.PlayerSpeed; }, N(13), "13"},
        {"Player Agility", "14", [&p] { return p.PlayerAgility; }, N(14), "14"},
        {"Player SpellPower", "15.5", [&p] { return p.PlayerSpellpower; }, N(15.5), "15.5"},
        {"Player Spellpower", "16", [&p] { return p.PlayerSpellpower; }, N(16), "16"},
        {"Player Gold", "17", [&p] { return p.PlayerGold; }, N(17), "17"},
        {"Player HP", "18", [&p] { return p.PlayerHP; }, N(18), "18"},
        {"Player MP", "19", [&p] { return p.PlayerSP; }, N(19), "19"},
        {"Player SP", "20", [&p] { return p.PlayerSP; }, N(20), "20"},
        {"Player Max HP", "90", [&p] { return p.PlayerMaxHP; }, N(90), "90"},
        {"Player Max MP", "91", [&p] { return p.PlayerMaxSP; }, N(91), "91"},
        {"Player Max SP", "92", [&p] { return p.PlayerMaxSP; }, N(92), "92"},
    };
    const struct {
        const char* name;
        EquipSlot PlayerState::*slot;
        const char* folder;
    } equipment[] = {
        {"Weapon", &PlayerState::Weapon, "weapons"}, {"Armour", &PlayerState::Armour, "bodies"},
        {"Helmet", &PlayerState::Helmet, "heads"},   {"Shield", &PlayerState::Shield, "shields"},
        {"Boots", &PlayerState::Boots, "boots"},     {"Gloves", &PlayerState::Gloves, "gloves"},
    };
    int n = 30;
    for (const auto& s : equipment) {
        const std::string code = std::string("Player ") + s.name + " ";
        const auto slot = s.slot;
        const auto number = [&n] { return std::to_string(++n); };
        std::string v = number();
        codes.push_back({code + "Name", s.name + std::string(" of Dawn"), [&p, slot] { return (p.*slot).Name; },
                         T(s.name + std::string(" of Dawn")), s.name + std::string(" of Dawn")});
        v = number();
        codes.push_back({code + "Power", v, [&p, slot] { return (p.*slot).Power; }, N(std::stod(v)), v});
        v = number();
        codes.push_back({code + "Durability", v, [&p, slot] { return (p.*slot).Durability; }, N(std::stod(v)), v});
        v = number();
        codes.push_back(
            {code + "Max Durability", v, [&p, slot] { return (p.*slot).MaxDurability; }, N(std::stod(v)), v});
        for (const std::string spelling : {"Path", "Picture Path"}) {
            const std::string path = std::string("\\images\\") + s.folder + "\\" + s.name +
                                     (spelling == "Path" ? "1" : "2") + ".bmp";
            WritePicture(path);
            codes.push_back({code + spelling, path, [&p, slot] { return (p.*slot).PicturePath; }, T(path), path});
        }
    }
    // By night, "&Night" " = " "True" keeps it night; "&Day" " = " "True" makes it day.
    p.dayn = GameValue::Truth(true);
    codes.push_back({"Night", "True", [&p] { return p.dayn; }, GameValue::Truth(false), "True"});
    codes.push_back({"Day", "True", [&p] { return p.dayn; }, T("True"), "True"});
    codes.push_back({"Days Passed", "5", [&p] { return p.dayspassed; }, N(5), "5"});
    WriteMap("\\maps\\cave.mvm", SampleMap(8, 6));
    codes.push_back({"Current Level", "\\maps\\cave.mvm", [] { return Game().Level.CurrentLevel; }, T("cave.mvm"),
                     "cave.mvm"});

    for (const Code& c : codes) {
        SCOPED_TRACE(c.code);
        ASSERT_NE(c.field(), c.held) << "the field holds it before it is written";
        Run(Change("&" + c.code, " = ", c.written));
        EXPECT_EQ(Described(c.field()), Described(c.held));
        EXPECT_EQ(Shown(c.code), c.shown);
        EXPECT_TRUE(Holds("&" + c.code, "==", c.shown));
        EXPECT_FALSE(Holds("&" + c.code, "<>", c.shown));
    }
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\cave.mvm");

    // The help's spellings add and take away like the others.
    Run(Change("&Player MP", " -= ", "2") + Change("&Player SpellPower", " += ", "0.25") +
        Change("&Player Max MP", " += ", "1"));
    EXPECT_EQ(Described(p.PlayerSP), "number 18");
    EXPECT_EQ(Described(p.PlayerSpellpower), "number 16.25");
    EXPECT_EQ(Described(p.PlayerMaxSP), "number 93");
    EXPECT_EQ(Shown("Player SP") + " " + Shown("Player MP"), "18 18");
    EXPECT_EQ(p.UserVariables.text(), "") << "no code named a variable";
}

}  // namespace
}  // namespace mv::test
