#pragma once
// The character window's rules: the start points spread over the seven stats
// and the name the new character gets. Every entry is read leniently (the
// number the text begins with; empty or other text counts 0).
#include <array>
#include <string>
#include <string_view>

namespace mv {

inline constexpr std::size_t kCharacterStatCount = 7;
// Strength, Defence, Hit Points, Skill Points, Skill Power, Speed, Agility.
using CharacterStatTexts = std::array<std::string, kCharacterStatCount>;

// The start points less the sum of the seven entries.
double CharacterPointsLeft(double statsToStart, const CharacterStatTexts& entries);

// Why "Create!" refuses the entries; each has its own notice.
enum class CharacterRefusal { None, NegativeEntry, TooManyPoints, PointsUnused, NoName, NameHoldsSeparator };

struct CharacterEntries {
    std::string name;         // as typed
    std::string defaultName;  // the vantor's default name
    CharacterStatTexts stats;
    bool pointsCounted = false;  // the vantor lets the player spread the points
    double statsToStart = 0;
    bool nameEditable = true;  // the vantor lets the player type the name
    // The vantor's own entries (a race's penalty may be negative).
    CharacterStatTexts presets;
};

// The name the character gets: the typed one, or the default when none was typed.
std::string CharacterName(const CharacterEntries& e);

// Whether "Create!" may make the character. Only spread points are checked
// against the start points: locked stats are the vantor's own. A name the
// player can type that is empty (or only blanks) even after the default
// filled it in is refused (a locked name is the vantor's, empty or not), as
// is an entry that takes points away: one below 0, which would let a stat
// start below its base, unless the vantor's own preset for that stat is lower
// still (a penalty the vantor gives, which the player may keep).
CharacterRefusal JudgeCharacter(const CharacterEntries& e);

// How many characters a spread entry may hold: two, or as many as the
// vantor's preset for it or the start points need, so that the preset shows
// whole and every count the points allow can be typed.
int CharacterEntryLength(std::string_view preset, double statsToStart);

// The notice text of a refusal (shown with the caption "Morvane"); empty for None.
std::string_view CharacterRefusalText(CharacterRefusal r);

// Each stat's start value: the base (read leniently) plus the entry.
std::array<double, kCharacterStatCount> StartingStats(const CharacterStatTexts& base,
                                                      const CharacterStatTexts& entries);

}  // namespace mv
