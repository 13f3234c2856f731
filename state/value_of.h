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

// True when `name` is one of the built-in names (exact comparison).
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
