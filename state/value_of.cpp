/*
 * Resolves operands of the event language into values. Built-in names are read from game-state
 * fields through a table of reader functions built once, and the help's spellings reach the same
 * readers through a hash index. Any other name beginning with "&" is looked up among the user
 * variables, and everything else becomes a number or a text by NumberOrText. The three public
 * value functions all pass through Valued. They differ only in which state they read and whether a
 * missing variable is created, and IsBuiltInName and BuiltInSpelling use the same tables.
 */
#include "state/value_of.h"

#include <array>
#include <functional>
#include <unordered_map>
#include <utility>

#include "formats/numbers.h"
#include "platform/system/random.h"
#include "state/game_state.h"
#include "state/user_variables.h"

namespace mv {

namespace {

using FieldReader = std::function<GameValue(const GameState&)>;

// The built-in names in the order they are tested; the first match wins.
const std::vector<std::pair<std::string, FieldReader>>& BuiltInNames() {
    // The table is built on the first call and kept for the program's life. FindBuiltIn keeps
    // pointers into its entries, so the vector must not change after this point or those pointers
    // would dangle.
    static const std::vector<std::pair<std::string, FieldReader>> names = [] {
        std::vector<std::pair<std::string, FieldReader>> n;
        // Each reader reads its field when called, not when the table is built, so later changes
        // to the player show up in every read.
        auto player = [&n](const char* name, GameValue PlayerState::*field) {
            n.emplace_back(name, [field](const GameState& g) { return g.Player.*field; });
        };
        player("&Player Name", &PlayerState::PlayerName);
        player("&Player Race", &PlayerState::PlayerRace);
        player("&Player Level", &PlayerState::PlayerLevel);
        player("&Player X", &PlayerState::PlayerX);
        player("&Player Y", &PlayerState::PlayerY);
        player("&Player Experience", &PlayerState::PlayerExperience);
        player("&Player Agility", &PlayerState::PlayerAgility);
        player("&Player Speed", &PlayerState::PlayerSpeed);
        player("&Player Strength", &PlayerState::PlayerStrength);
        player("&Player Defence", &PlayerState::PlayerDefence);
        player("&Player Spellpower", &PlayerState::PlayerSpellpower);
        player("&Player Gold", &PlayerState::PlayerGold);
        player("&Player HP", &PlayerState::PlayerHP);
        player("&Player SP", &PlayerState::PlayerSP);
        player("&Player Max HP", &PlayerState::PlayerMaxHP);
        player("&Player Max SP", &PlayerState::PlayerMaxSP);
        player("&Player Image", &PlayerState::PlayerImage);
        player("&Player Sprite", &PlayerState::PlayerSprite);

        const std::array<std::pair<const char*, EquipSlot PlayerState::*>, 6> slots = {{
            {"Weapon", &PlayerState::Weapon},
            {"Armour", &PlayerState::Armour},
            {"Shield", &PlayerState::Shield},
            {"Helmet", &PlayerState::Helmet},
            {"Boots", &PlayerState::Boots},
            {"Gloves", &PlayerState::Gloves},
        }};
        const std::array<std::pair<const char*, GameValue EquipSlot::*>, 5> attributes = {{
            {"Name", &EquipSlot::Name},
            {"Power", &EquipSlot::Power},
            {"Durability", &EquipSlot::Durability},
            {"Max Durability", &EquipSlot::MaxDurability},
            {"Picture Path", &EquipSlot::PicturePath},
        }};
        // Six slots times five attributes give 30 names in slot order, such as "&Player Weapon" +
        // " " + "Max Durability" = "&Player Weapon Max Durability".
        for (const auto& [slotName, slot] : slots) {
            for (const auto& [attrName, attr] : attributes) {
                // The structured bindings are copied into init-captures because C++17 lambdas
                // cannot capture structured bindings directly.
                n.emplace_back(std::string("&Player ") + slotName + " " + attrName,
                               [slot = slot, attr = attr](const GameState& g) { return (g.Player.*slot).*attr; });
            }
        }

        n.emplace_back("&Current Level", [](const GameState& g) { return g.Level.CurrentLevel; });
        // An unset day flag counts as false, so "&Night" is true before the
        // clock has ever run.
        n.emplace_back("&Night", [](const GameState& g) { return GameValue::Truth(!g.Player.dayn.asTruth()); });
        // "&Day" gives the flag as held, even unset, while "&Night" always gives a fresh truth
        // value.
        n.emplace_back("&Day", [](const GameState& g) { return g.Player.dayn; });
        n.emplace_back("&Days Passed", [](const GameState& g) { return g.Player.dayspassed; });
        // platform::Randomize is called before every draw, and the draw is returned as a number.
        n.emplace_back("&Random", [](const GameState&) {
            platform::Randomize();
            return GameValue::Number(platform::Rnd());
        });
        return n;
    }();
    return names;
}

// The help's spellings and the built-in names they stand for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kHelpSpellings = {{
    {"&Player SpellPower", "&Player Spellpower"},
    {"&Player MP", "&Player SP"},
    {"&Player Max MP", "&Player Max SP"},
    {"&Player Weapon Path", "&Player Weapon Picture Path"},
    {"&Player Armour Path", "&Player Armour Picture Path"},
    {"&Player Shield Path", "&Player Shield Picture Path"},
    {"&Player Helmet Path", "&Player Helmet Picture Path"},
    {"&Player Boots Path", "&Player Boots Picture Path"},
    {"&Player Gloves Path", "&Player Gloves Picture Path"},
}};

// Returns a pointer into the BuiltInNames table, or null for anything that is not a built-in name
// in either spelling.
const FieldReader* FindBuiltIn(std::string_view name) {
    // Every condition of every event scanned asks: looked up by hash, not
    // by comparing the name with each built-in name in turn.
    static const std::unordered_map<std::string_view, const FieldReader*> index = [] {
        std::unordered_map<std::string_view, const FieldReader*> m;
        for (const auto& [builtIn, reader] : BuiltInNames()) m.emplace(builtIn, &reader);
        // m.at throws if a help spelling names no built-in, so every right-hand name in
        // kHelpSpellings must match a BuiltInNames entry exactly. The map's keys view static
        // strings, so they stay valid.
        for (const auto& [helpSpelling, builtIn] : kHelpSpellings) m.emplace(helpSpelling, m.at(builtIn));
        return m;
    }();
    // Every key starts with "&", so other names, and the empty name, return null without hashing.
    if (name.empty() || name.front() != '&') return nullptr;
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

}  // namespace

GameValue NumberOrText(std::string_view text) {
    double n = NumberOf(text);
    if (n == 0 && text != "0") return GameValue::Text(std::string(text));
    return GameValue::Number(n);
}

// Compares exactly and case-sensitively with each of the nine help spellings. A built-in name in
// its own spelling, or a user variable name, comes back unchanged.
std::string_view BuiltInSpelling(std::string_view name) {
    for (const auto& [helpSpelling, builtIn] : kHelpSpellings)
        if (name == helpSpelling) return builtIn;
    return name;
}

// Uses the same index, so a help spelling counts as built-in too.
bool IsBuiltInName(std::string_view name) { return FindBuiltIn(name) != nullptr; }

namespace {

// ValueOf, creating a variable not yet set in `creating` when it is given.
GameValue Valued(const GameState& state, const UserVariableList& variables, UserVariableList* creating,
                 const GameValue& operand) {
    // Any operand is taken as its text, so a number operand goes through NumberOrText and comes
    // back as a number.
    const std::string text = operand.asText();
    // Built-ins are tested first, so a user variable stored as "Player Gold" can never be read
    // through "&Player Gold".
    if (const FieldReader* reader = FindBuiltIn(text)) return (*reader)(state);
    if (!text.empty() && text[0] == '&') {
        // The "&" is dropped because stored names have none.
        const std::string_view name = std::string_view(text).substr(1);
        // The stored text goes through NumberOrText, so a stored "5" reads as Number 5 and "abc"
        // as Text.
        if (const auto value = variables.Find(name)) return NumberOrText(*value);
        // For ValueOf, `creating` is the list just searched, so the next read finds the new "0"
        // entry. Either way the read gives 0, so creating and not creating read alike.
        if (creating) creating->Append(name, "0");
        return GameValue::Number(0);
    }
    return NumberOrText(text);
}

}  // namespace

GameValue ValueWithoutCreating(const GameState& state, const UserVariableList& userVariables,
                               const GameValue& operand) {
    return Valued(state, userVariables, nullptr, operand);
}

GameValue ValueOf(const GameState& state, UserVariableList& userVariables, const GameValue& operand) {
    return Valued(state, userVariables, &userVariables, operand);
}

// Missing variables are created in the player's own list, the one saved games hold.
GameValue ValueOf(const GameValue& operand) {
    GameState& g = Game();
    return ValueOf(g, g.Player.UserVariables, operand);
}

}  // namespace mv
