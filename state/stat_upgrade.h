#pragma once
// The level-up upgrade's rules: the vantor's points per level spread over the
// seven stats, one digit per stat.
//
// Entry order (not the character window's): 0 Strength, 1 Defence,
// 2 max hit points, 3 max skill points, 4 Speed, 5 Agility, 6 Skill Power.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mv {

struct GameState;

inline constexpr std::size_t kUpgradeStatCount = 7;
// One character per entry: a stat gains at most 9 points per level.
inline constexpr int kMostPointsPerStat = 9;
using UpgradeEntries = std::array<std::string, kUpgradeStatCount>;

// The points still to place: the points per level less the entries' sum,
// taken to the nearest 16-bit whole number (halves to the even neighbour).
int16_t UpgradePointsLeft(double expStats, const UpgradeEntries& entries);

enum class UpgradeRefusal { None, PointsUnused, TooManyPoints };

// Whether "Upgrade!" may apply the entries.
//  - Points left over are refused, unless every entry already holds the most
//    one stat can take (a vantor granting more than 63 points per level
//    would otherwise keep the window open for good).
//  - More points than granted are refused; with nothing granted (0 or fewer
//    points per level) empty entries are accepted.
UpgradeRefusal JudgeUpgrade(double expStats, const UpgradeEntries& entries);

// The notice text of a refusal (shown with the caption "Morvane"); empty for None.
std::string_view UpgradeRefusalText(UpgradeRefusal r);

// The notice of a close refused while a level-up waits for its points.
inline constexpr std::string_view kPlacePointsBeforeCloseText = "Place your points and press Upgrade! first.";

// Applies an accepted upgrade: each stat raised by its entry (a stat that
// holds no number counts from 0), the battle's one-roll modifiers and the
// enemy's low-health reaction reset, hit and skill points refilled, and the
// waiting level-up cleared.
void ApplyUpgrade(GameState& g, const UpgradeEntries& entries);

}  // namespace mv
