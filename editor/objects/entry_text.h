#pragma once
// What a typed text may hold before it goes into a record of the map file or
// an enemy set: never a double quote (a file's text item ends at one), and
// none of the separators of the record it lands in.
#include <optional>
#include <string>
#include <string_view>

namespace mv {

// The separators of a map file's special-tile record (IsValidText's set).
inline constexpr std::string_view kSpecialTileSeparators = ":/\\*^|";
// The separators of a ground-item pile record: "Ä" "¥" "ƒ" "§".
inline constexpr std::string_view kPileSeparators = "\xC4\xA5\x83\xA7";
// The separators of a level enemy entry and of map item 8 ("^" before the rate).
inline constexpr std::string_view kLevelEnemySeparators = "/:^";

inline constexpr const char* kSpecialSymbols = "You can't use certain special symbols!";

// The first character of `text` that may not stand in it: a double quote or
// one of `separators`.
std::optional<char> RefusedCharacter(std::string_view text, std::string_view separators);

// The notice for a text of the box `what` holding such a character; empty
// when the text may be stored.
std::string RefusedCharacterNotice(std::string_view what, std::string_view text, std::string_view separators);

}  // namespace mv
