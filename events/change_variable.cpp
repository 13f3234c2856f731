#include "events/change_variable.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "formats/action_records.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"
#include "state/game_state.h"
#include "state/user_variables.h"
#include "state/value_of.h"
#include "world/movement.h"

namespace mv {

namespace {

enum class Op { Add, Subtract, Set, Other };

Op OperatorOf(std::string_view op) {
    if (op == ChangeVariableAction::kIncrease) return Op::Add;
    if (op == ChangeVariableAction::kDecrease) return Op::Subtract;
    if (op == ChangeVariableAction::kSet) return Op::Set;
    return Op::Other;
}

// The operand, valued anew on every call ("&Random" draws each time).
using Operand = std::function<GameValue()>;

// A value taking part in arithmetic: a number, a truth value (-1 / 0), the
// empty value (0) or a text that reads as a number. A text that does not
// (a word) has no arithmetic: the change is not made.
std::optional<double> Arithmetic(const GameValue& value) {
    const GameValue v = WithTruthWords(value);
    if (!v.isText()) return v.asNumber();
    const GameValue n = NumberOrText(v.asText());
    if (!n.isNumber()) return std::nullopt;
    return n.asNumber();
}

// Every sum and difference of the action is worked out in decimals, as the
// values are shown: 0.1 + 0.2 is 0.3, and an amount added and taken back
// gives the value it began with.
double Sum(double a, double b) { return ExactDecimalSum(a, b); }
double Difference(double a, double b) { return ExactDecimalSum(a, -b); }

// Numbers: " += " adds to NumberOf(field), " -= " subtracts from the field,
// " = " stores the operand as it is valued (a number or a text).
void ChangeNumber(GameValue& field, Op op, const Operand& operand) {
    switch (op) {
        case Op::Add:
            if (auto v = Arithmetic(operand())) field = GameValue::Number(Sum(field.asNumber(), *v));
            break;
        case Op::Subtract: {
            const auto v = Arithmetic(operand());
            const auto f = Arithmetic(field);
            if (v && f) field = GameValue::Number(Difference(*f, *v));
            break;
        }
        case Op::Set: field = operand(); break;
        case Op::Other: break;
    }
}

// Texts: " += " appends, " -= " puts the operand in front, " = " sets.
void ChangeText(GameValue& field, Op op, const Operand& operand) {
    switch (op) {
        case Op::Add: field = GameValue::Text(field.asText() + operand().asText()); break;
        case Op::Subtract: field = GameValue::Text(operand().asText() + field.asText()); break;
        case Op::Set: field = operand(); break;
        case Op::Other: break;
    }
}

// Hit or skill points never stay above their maximum.
void LimitToMaximum(GameValue& points, const GameValue& maximum) {
    if (points.asNumber() > maximum.asNumber()) points = maximum;
}

// The player's column (or row), kept on the map and on a whole cell.
void ChangePosition(GameValue& cell, double& sprite, const GameValue& last, Op op, const Operand& operand) {
    if (op == Op::Other) return;
    // A position that does not read as a number would leave the player
    // nowhere: the change is not made.
    const auto v = Arithmetic(operand());
    if (!v) return;
    double n = op == Op::Add ? Sum(cell.asNumber(), *v) : op == Op::Subtract ? Difference(cell.asNumber(), *v) : *v;
    // Into the map first, on both sides, then the whole part: the cell, as
    // a step would find it under the sprite. The sprite then stands on it.
    n = IntFloor(std::clamp(n, 0.0, std::max(0.0, last.asNumber())));
    cell = GameValue::Number(n);
    sprite = n * kTwipsPerTile;
}

void ChangeExperience(PlayerState& p, Op op, const Operand& operand) {
    switch (op) {
        case Op::Add:
            ChangeNumber(p.PlayerExperience, Op::Add, operand);
            ChangeNumber(p.ExpToNextLevel, Op::Subtract, operand);
            break;
        case Op::Subtract:
            ChangeNumber(p.PlayerExperience, Op::Subtract, operand);
            ChangeNumber(p.ExpToNextLevel, Op::Add, operand);
            break;
        case Op::Set: p.PlayerExperience = operand(); break;
        case Op::Other: break;
    }
}

// " += " / " -= " turn day into night and back; " = " takes only the exact
// texts "True" and "False".
void ChangeDay(PlayerState& p, bool night, Op op, const std::string& written, const Operand& operand) {
    if (op == Op::Add || op == Op::Subtract) {
        p.dayn = GameValue::Truth(!p.dayn.asTruth());
    } else if (op == Op::Set && (written == "True" || written == "False")) {
        if (night)
            p.dayn = GameValue::Truth(written != "True");
        else
            p.dayn = operand();  // the text "True" or "False", read as a truth value
    }
}

struct SlotNames {
    const char* name;
    EquipSlot PlayerState::*slot;
    SheetSlot sheet;
};
constexpr std::array<SlotNames, 6> kSlots = {{
    {"Weapon", &PlayerState::Weapon, SheetSlot::Weapon},
    {"Armour", &PlayerState::Armour, SheetSlot::Armour},
    {"Shield", &PlayerState::Shield, SheetSlot::Shield},
    {"Helmet", &PlayerState::Helmet, SheetSlot::Helmet},
    {"Boots", &PlayerState::Boots, SheetSlot::Boots},
    {"Gloves", &PlayerState::Gloves, SheetSlot::Gloves},
}};

// The plain number fields: the rule for numbers and nothing more.
GameValue* PlainNumberField(PlayerState& p, std::string_view name) {
    static const std::array<std::pair<const char*, GameValue PlayerState::*>, 9> fields = {{
        {"&Player Level", &PlayerState::PlayerLevel},
        {"&Player Agility", &PlayerState::PlayerAgility},
        {"&Player Speed", &PlayerState::PlayerSpeed},
        {"&Player Strength", &PlayerState::PlayerStrength},
        {"&Player Defence", &PlayerState::PlayerDefence},
        {"&Player Spellpower", &PlayerState::PlayerSpellpower},
        {"&Player Gold", &PlayerState::PlayerGold},
        {"&Player Sprite", &PlayerState::PlayerSprite},
        {"&Days Passed", &PlayerState::dayspassed},
    }};
    for (const auto& [fieldName, field] : fields)
        if (name == fieldName) return &(p.*field);
    for (const SlotNames& s : kSlots) {
        const std::string prefix = std::string("&Player ") + s.name + " ";
        if (name == prefix + "Power") return &(p.*s.slot).Power;
        if (name == prefix + "Durability") return &(p.*s.slot).Durability;
        if (name == prefix + "Max Durability") return &(p.*s.slot).MaxDurability;
    }
    return nullptr;
}

GameValue* TextValueField(PlayerState& p, std::string_view name) {
    if (name == "&Player Name") return &p.PlayerName;
    if (name == "&Player Race") return &p.PlayerRace;
    for (const SlotNames& s : kSlots)
        if (name == std::string("&Player ") + s.name + " Name") return &(p.*s.slot).Name;
    return nullptr;
}

const SlotNames* PicturePathSlot(std::string_view name) {
    for (const SlotNames& s : kSlots)
        if (name == std::string("&Player ") + s.name + " Picture Path") return &s;
    return nullptr;
}

std::string StoredText(const GameValue& v) { return v.asText(); }

// A user variable: its elements keep their places; a new one comes last.
void ChangeUserVariable(GameState& g, std::string_view name, Op op, const Operand& operand) {
    g.Player.UserVariables.Edit(name.substr(1),
                     [&](std::optional<std::string_view> old) -> std::optional<std::string> {
                         if (op == Op::Set) return StoredText(operand());
                         if (op == Op::Other) return std::nullopt;
                         // The old value is itself valued: a stored number counts as a
                         // number, a stored "&name" is looked up. A new variable starts at 0.
                         const GameValue a = old ? ValueOf(g, g.Player.UserVariables, GameValue::Text(std::string(*old)))
                                                 : GameValue::Number(0);
                         const GameValue b = operand();
                         const auto na = Arithmetic(a);
                         const auto nb = Arithmetic(b);
                         if (op == Op::Add) {
                             if (!old) return StoredText(b);
                             return na && nb ? StoredText(GameValue::Number(Sum(*na, *nb))) : a.asText() + b.asText();
                         }
                         // No arithmetic on a word: unchanged.
                         if (na && nb) return StoredText(GameValue::Number(Difference(*na, *nb)));
                         return std::nullopt;
                     });
}

}  // namespace

ChangeOutcome ChangeVariable(GameState& g, ChangeVariableHost& host, std::string_view data) {
    const ChangeVariableAction action = ChangeVariableAction::Parse(data);
    // The help's spellings of the built-in names change the same fields.
    const std::string_view name = BuiltInSpelling(action.name);
    const Op op = OperatorOf(action.op);
    const Operand operand = [&g, &action] {
        return ValueOf(g, g.Player.UserVariables, GameValue::Text(action.value));
    };
    PlayerState& p = g.Player;

    if (GameValue* field = PlainNumberField(p, name)) {
        ChangeNumber(*field, op, operand);
    } else if (name == "&Player HP") {
        ChangeNumber(p.PlayerHP, op, operand);
        LimitToMaximum(p.PlayerHP, p.PlayerMaxHP);
        host.CheckForDeath();
    } else if (name == "&Player SP") {
        // "&Player MP" too: both are the skill points, as ValueOf reads them.
        ChangeNumber(p.PlayerSP, op, operand);
        LimitToMaximum(p.PlayerSP, p.PlayerMaxSP);
    } else if (name == "&Player Max HP") {
        ChangeNumber(p.PlayerMaxHP, op, operand);
        LimitToMaximum(p.PlayerHP, p.PlayerMaxHP);
    } else if (name == "&Player Max SP") {
        ChangeNumber(p.PlayerMaxSP, op, operand);
        LimitToMaximum(p.PlayerSP, p.PlayerMaxSP);
    } else if (name == "&Player Experience") {
        ChangeExperience(p, op, operand);
    } else if (name == "&Player X") {
        ChangePosition(p.PlayerX, p.SpriteLeft, g.Level.MapWidth, op, operand);
        host.RedrawMap();
    } else if (name == "&Player Y") {
        ChangePosition(p.PlayerY, p.SpriteTop, g.Level.MapHeight, op, operand);
        host.RedrawMap();
    } else if (GameValue* text = TextValueField(p, name)) {
        ChangeText(*text, op, operand);
    } else if (name == "&Player Image") {
        // Not loaded here, but a saved game loads it while the player is
        // drawn from his picture: a path that cannot be read is not taken.
        if (host.PictureReadable(action.value)) p.PlayerImage = GameValue::Text(action.value);
    } else if (const SlotNames* s = PicturePathSlot(name)) {
        EquipSlot& slot = p.*(s->slot);
        // The path is stored only once its picture is in the sheet: a path
        // that cannot be read would make a save of the game unloadable.
        if (slot.PicturePath.asText() != action.value && host.LoadSheet(s->sheet, action.value))
            slot.PicturePath = GameValue::Text(action.value);
    } else if (name == "&Current Level") {
        host.EnterMap(action.value);
    } else if (name == "&Night" || name == "&Day") {
        ChangeDay(p, name == "&Night", op, action.value, operand);
        host.RedrawMap();
    } else if (!name.empty() && name[0] == '&') {
        ChangeUserVariable(g, name, op, operand);
    } else {
        host.ShowNotice("A variable name must be declared with an ampersand(&) preceding it!\r\n(EG: &" + action.name + ")",
                        kSyntaxErrorCaption);
        return ChangeOutcome::SyntaxError;
    }
    host.UpdateStats();
    return ChangeOutcome::Done;
}

}  // namespace mv
