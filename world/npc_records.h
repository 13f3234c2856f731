#pragma once
// The in-game record of a movable NPC (MapNPCs holds them, each after ";"):
// 13 fields joined by ":".
#include <string>
#include <string_view>
#include <vector>

namespace mv {

namespace map_npc {
inline constexpr std::size_t kRow = 0;
inline constexpr std::size_t kColumn = 1;
inline constexpr std::size_t kPicture = 2;
inline constexpr std::size_t kSpriteRow = 3;
inline constexpr std::size_t kSlot = 4;
inline constexpr std::size_t kVisible = 5;
inline constexpr std::size_t kWanders = 6;
inline constexpr std::size_t kName = 7;
inline constexpr std::size_t kFollowsPlayer = 8;
inline constexpr std::size_t kWarpFollow = 9;
inline constexpr std::size_t kEvadesPlayer = 10;
inline constexpr std::size_t kAnimated = 11;
inline constexpr std::size_t kAnimationColumn = 12;
inline constexpr std::size_t kFieldCount = 13;
}  // namespace map_npc

// The fields of a record split at ":", exactly `count` of them: missing
// fields read as empty, fields beyond are dropped.
std::vector<std::string> FieldsOf(std::string_view record, char separator, std::size_t count);

// A whole cell coordinate from record text: the number it begins with,
// rounded to the nearest whole number and kept well inside int.
int CellNumber(std::string_view text);

}  // namespace mv
