#pragma once
// Checks the action editors make before they store an action, and the small
// conversions of their typed texts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

inline constexpr const char* kWarpMapText = "Please choose a target map from the \"\\maps\" folder!";
inline constexpr const char* kWarpCoordinateText = "The target X and Y must be numbers, or \"SL\" for the map's start!";
// Nothing when the Warp editor's texts can be stored (an empty coordinate
// is written "0"); else the notice.
std::optional<std::string> CheckWarp(std::string_view level, std::string_view x, std::string_view y);

// The journal's deactivation variable as stored: without leading "&" (the
// journal adds it itself).
std::string JournalVariableToStore(std::string_view typed);

inline constexpr const char* kWavOutsideSfxText = "Sound effects must be in the \"\\sfx\" folder of Morvane!";
// The WAV box's text for the chosen file's stored path: the name that plays
// exactly that file (its path below the program's "\sfx" folder), or the
// notice for a file anywhere else.
struct WavChoice {
    std::optional<std::string> name;
    std::optional<std::string> notice;
};
WavChoice WavChoiceFor(std::string_view relativePath);

// The Combat editor's enemy list: the creators' list and the line to select.
// An action opened for editing selects its stored enemy, added at the end
// when it has left that list; a new action (empty stored enemy) selects the
// first enemy, or nothing when the list is empty.
struct EnemyChoice {
    std::vector<std::string> entries;
    int selected = -1;
};
EnemyChoice EnemyChoiceFor(std::vector<std::string> creatorsEnemies, std::string_view storedEnemy);
inline constexpr const char* kNoEnemyText = "You forgot to select an enemy!";

}  // namespace mv
