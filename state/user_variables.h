#pragma once
// The event language's variables, kept in one text: "|" name "=" value,
// repeated, in the order they were created; names are stored without "&".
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

// Gives the first entry named `name` the value, or appends a new entry when
// there is none. The rest of the text keeps its order.
void SetUserVariable(std::string& variables, std::string_view name, std::string_view value);

}  // namespace mv
