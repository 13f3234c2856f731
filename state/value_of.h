#pragma once
// ValueOf: turns an operand of the event language into a value. A built-in
// name ("&Player Gold", "&Current Level", ...) gives its field as held; any
// other name beginning with "&" is a user variable (created as 0 on first
// read); anything else is a literal.
#include <string>
#include <string_view>

#include "formats/game_value.h"

namespace mv {

struct GameState;
class UserVariableList;

// The number-or-text rule: a text whose NumberOf is not 0, or which is exactly
// "0", gives that number; any other text (a word, the empty text, "00") stays
// a text.
GameValue NumberOrText(std::string_view text);

// The name of the field a name stands for. The level editor's help writes
// some built-in names its own way ("&Player SpellPower", "&Player MP",
// "&Player Max MP" and each slot's "&Player Weapon Path" ...): each gives the
// built-in name of the same field ("&Player Spellpower", "&Player SP",
// "&Player Max SP", "&Player Weapon Picture Path" ...). Any other name is
// given back as it is. Reading and changing a value both ask here.
std::string_view BuiltInSpelling(std::string_view name);

// True when `name` is one of the built-in names, in either spelling (exact
// comparison).
bool IsBuiltInName(std::string_view name);

// On the program-wide game state.
GameValue ValueOf(const GameValue& operand);

// On a given state, with the user variables kept in `userVariables` (which
// may be a scratch copy of state.Player.UserVariables).
GameValue ValueOf(const GameState& state, UserVariableList& userVariables, const GameValue& operand);

// The same value, but a variable not yet set is not created: it reads as 0,
// as ValueOf reads it after creating it.
GameValue ValueWithoutCreating(const GameState& state, const UserVariableList& userVariables,
                               const GameValue& operand);

}  // namespace mv
