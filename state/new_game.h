#pragma once
// The rules of starting a game: the vantor list of the New Game frame, what
// a chosen vantor puts into the shared state and the character window, the
// test character, and the items a start map gives before it is entered.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/vantor_file.h"

namespace mv {

struct GameState;
struct LevelFields;
struct MapFile;
struct VantorSettings;

inline constexpr const char* kVantorsFolder = "\\vantors";
inline constexpr char kVantorListSeparator = '\xDC';  // "Ü"

// The record text a vantor file holds; nothing when the file holds none (an
// empty file or an empty item, or a file longer than any vantor file, of
// which no more than that is read), so such a file is not listed.
std::optional<std::string> ReadVantorRecordText(const std::filesystem::path& file);

// Fills ListFiles from the vantor's five paths, StatsToStart (the start
// points as a whole number; no number counts 0), ExpStats (the points per
// level-up) and DefName (the default name). The character window takes
// the races, stats and name rules from the record itself.
void ApplyVantorSettings(VantorSettings& v, const VantorRecord& r);

// The four default content lists a custom level is played with.
inline constexpr std::array<const char*, 4> kDefaultListFiles = {
    "\\config\\equip lists\\equiplist.mvc", "\\config\\item lists\\itemlist.mvc",
    "\\config\\skill lists\\skilllist.mvc", "\\config\\enemy lists\\enemylist.mvc"};

// The weak fixed character of "(P)lay Custom Levels", in the default
// equipment of a new character. The journal, the days passed and the
// position are kept.
void SetUpTestCharacter(GameState& g);

// The start map's items kept before it is entered: the tune, the enemy
// list, the events, the tileset, the size as the file gives it, the night
// flag and the piles.
void TakeStartMapItems(LevelFields& level, const MapFile& map);

// A game that starts or is loaded begins with no battle, no level-up
// waiting, the player's control and the special tiles on, and no event run
// of the game before it waiting.
void ClearPlayFlags(GameState& g);

}  // namespace mv
