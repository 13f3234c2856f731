#pragma once
// The event language's variables, kept in one text: "|" name "=" value,
// repeated, in the order they were created; names are stored without "&".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

// The value of the first entry named `name` (the text between its first "="
// and the next "=" or the end), or nothing when no entry has that name.
// Entries without "=" are never written by the game and never match.
std::optional<std::string> FindUserVariable(std::string_view variables, std::string_view name);

// Appends a new entry "|" name "=" value.
void AppendUserVariable(std::string& variables, std::string_view name, std::string_view value);

// The one editor of the variables. Every entry named `name` takes the value
// `change` answers for its old value (the text after its first "="); an
// answer of nothing leaves that entry as it was. When no entry has the name,
// `change` is asked once with no old value, and a value it answers is
// appended as a new entry. Empty entries are dropped; the others keep their
// order. `change` may itself read or add to the variables: the edit is made
// on the text as it was when the call began.
using UserVariableChange = std::function<std::optional<std::string>(std::optional<std::string_view> old)>;
void EditUserVariable(std::string& variables, std::string_view name, const UserVariableChange& change);

// Gives every entry named `name` the value, or appends a new entry when
// there is none.
void SetUserVariable(std::string& variables, std::string_view name, std::string_view value);

}  // namespace mv
