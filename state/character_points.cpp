/*
 * Checks and counts a new character's entries. Stat texts are read with NumberOf and subtracted
 * from the start points. JudgeCharacter runs its checks in a fixed order and returns the first
 * refusal, and CharacterRefusalText supplies that refusal's notice. StartingStats adds each entry
 * to its base stat.
 */
#include "state/character_points.h"

#include <algorithm>

#include "formats/field_rules.h"
#include "formats/numbers.h"

namespace mv {

double CharacterPointsLeft(double statsToStart, const CharacterStatTexts& entries) {
    double left = statsToStart;
    for (const std::string& entry : entries) left -= NumberOf(entry);
    return left;
}

std::string CharacterName(const CharacterEntries& e) { return e.name.empty() ? e.defaultName : e.name; }

CharacterRefusal JudgeCharacter(const CharacterEntries& e) {
    if (e.pointsCounted) {
        for (std::size_t i = 0; i < kCharacterStatCount; ++i)
            if (NumberOf(e.stats[i]) < std::min(0.0, NumberOf(e.presets[i]))) return CharacterRefusal::NegativeEntry;
        const double left = CharacterPointsLeft(e.statsToStart, e.stats);
        // The point checks come before the name check, so an overspent form is refused for its
        // points even when it has no name.
        if (left < 0) return CharacterRefusal::TooManyPoints;
        if (left > 0) return CharacterRefusal::PointsUnused;
    }
    const std::string name = CharacterName(e);
    // Only spaces and tabs count as blanks; an empty typed name still passes when the default name
    // holds other characters.
    if (e.nameEditable && name.find_first_not_of(" \t") == std::string::npos) return CharacterRefusal::NoName;
    // The saved game keeps the name inside a record separated by "\xA5" and
    // inside a quoted item: either character would break the save.
    if (FirstUnfitCharacter(RecordField::SaveCharacterField, name)) return CharacterRefusal::NameHoldsSeparator;
    return CharacterRefusal::None;
}

int CharacterEntryLength(std::string_view preset, double statsToStart) {
    constexpr std::size_t kTyped = 2;
    // For example, a one-character preset with start points formatted as "150" gives max(2, 1, 3)
    // = 3.
    const std::size_t needed = std::max({kTyped, preset.size(), FormatNumber(statsToStart).size()});
    return static_cast<int>(needed);
}

std::string_view CharacterRefusalText(CharacterRefusal r) {
    switch (r) {
        case CharacterRefusal::None: return {};
        case CharacterRefusal::NegativeEntry: return "You cannot take points away from a stat!";
        case CharacterRefusal::TooManyPoints: return "You are using too many points!";
        case CharacterRefusal::PointsUnused: return "Please use all your available points!";
        case CharacterRefusal::NoName: return "Please give your character a name!";
        case CharacterRefusal::NameHoldsSeparator:
            return "Your character's name cannot hold the characters \xA5 or \".";
    }
    return {};
}

std::array<double, kCharacterStatCount> StartingStats(const CharacterStatTexts& base,
                                                      const CharacterStatTexts& entries) {
    std::array<double, kCharacterStatCount> stats{};
    for (std::size_t i = 0; i < kCharacterStatCount; ++i) stats[i] = NumberOf(base[i]) + NumberOf(entries[i]);
    return stats;
}

}  // namespace mv
