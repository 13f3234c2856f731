/*
 * Implements the action editors' checks: the Warp map path and its coordinates, stripping of the
 * journal variable's leading "&", the WAV box's text, and the Combat editor's enemy list and its
 * selected line.
 */
#include "editor/events/action_checks.h"

#include <algorithm>
#include <cctype>

#include "formats/numbers.h"
#include "state/shared_services.h"

namespace mv {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               // Each char goes through unsigned char before tolower, so bytes above 127 do not
               // reach tolower as negative values.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// "SL" matches only in capitals, and an empty text is accepted.
bool IsCoordinate(std::string_view text) { return text.empty() || text == "SL" || IsAcceptedNumberText(text); }

}  // namespace

std::optional<std::string> CheckWarp(std::string_view level, std::string_view x, std::string_view y) {
    // The prefix may be in any letter case. "\maps\" alone (six characters) is refused, because a
    // map name must follow it.
    if (!StartsWithNoCase(level, "\\maps\\") || level.size() <= 6) return std::string(kWarpMapText);
    if (!IsCoordinate(x) || !IsCoordinate(y)) return std::string(kWarpCoordinateText);
    return std::nullopt;
}

std::string JournalVariableToStore(std::string_view typed) {
    const auto start = typed.find_first_not_of('&');
    // Every leading "&" is removed: "&&flag" becomes "flag", and a text of only "&" becomes empty.
    return start == std::string_view::npos ? std::string() : std::string(typed.substr(start));
}

WavChoice WavChoiceFor(std::string_view relativePath) {
    if (auto name = SoundEffectNameOf(relativePath)) return {std::move(name), std::nullopt};
    return {std::nullopt, std::string(kWavOutsideSfxText)};
}

EnemyChoice EnemyChoiceFor(std::vector<std::string> creatorsEnemies, std::string_view storedEnemy) {
    EnemyChoice choice{std::move(creatorsEnemies), -1};
    if (storedEnemy.empty()) {
        if (!choice.entries.empty()) choice.selected = 0;
        return choice;
    }
    // The match is exact and case-sensitive. With list {A, B} and stored C, the list becomes {A,
    // B, C} and row 2 is selected.
    auto found = std::find(choice.entries.begin(), choice.entries.end(), storedEnemy);
    if (found == choice.entries.end()) {
        choice.entries.emplace_back(storedEnemy);
        found = choice.entries.end() - 1;
    }
    choice.selected = static_cast<int>(found - choice.entries.begin());
    return choice;
}

}  // namespace mv
