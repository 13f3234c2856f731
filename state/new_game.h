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
// empty file or an empty item, or a record longer than any vantor file
// holds, of which no more than that is read), so such a file is not listed.
// What follows the record is never read.
std::optional<std::string> ReadVantorRecordText(const std::filesystem::path& file);

// Fills ListFiles from the vantor's five paths, StatsToStart (the start
// points as a whole number; no number counts 0), ExpStats (the points per
// level-up), DefName (the default name) and GameVantor (the record). The
// character window takes the races, stats and name rules from the record
// itself.
void ApplyVantorSettings(VantorSettings& v, const VantorRecord& r);

// The record of the vantors folder whose five files are `files`, each
// compared by the key it is opened by: the vantor a loaded game's lists
// come from. Nothing when no vantor file has them.
std::optional<std::string> FindVantorWithFiles(const std::array<std::string, 5>& files);

// A game of no vantor (a custom level): no record, and the test
// character's name for the default name.
void PlayWithoutVantor(VantorSettings& v);
// The vantor of a game loaded with the lists in ListFiles: the record of
// the vantors folder with those files and its default name, or no vantor.
void TakeVantorOfLoadedGame(VantorSettings& v);

// The vantor of the game in play as the character window after a death
// offers it: the game's own record (its races, stats and name rule) with
// the game's lists, points and default name, so the next character plays
// the game that died. A game of no known vantor (a custom level) offers
// the test character's race and stats, locked.
VantorRecord VantorOfGameInPlay(const VantorSettings& v);

// The four default content lists a custom level is played with.
inline constexpr std::array<const char*, 4> kDefaultListFiles = {
    "\\config\\equip lists\\equiplist.mvc", "\\config\\item lists\\itemlist.mvc",
    "\\config\\skill lists\\skilllist.mvc", "\\config\\enemy lists\\enemylist.mvc"};

// The weak fixed character of "(P)lay Custom Levels": its name, its race
// and the value of each of its nine base numbers.
inline constexpr const char* kTestCharacterName = "Tester";
inline constexpr const char* kTestCharacterRace = "Human";
inline constexpr double kTestCharacterStat = 1;

// Makes the player that character, in the default equipment of a new
// character. The journal, the days passed and the position are kept.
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
