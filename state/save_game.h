#pragma once
// A saved game built from the shared state, and a read save put back into
// it. The window code (Main::SaveGame, Main::OpenGame) adds the dialogs,
// pictures, timers and the entry of the saved map.
#include <optional>
#include <string>
#include <string_view>

#include "formats/save_file.h"

namespace mv {

struct GameState;
struct LevelState;

inline constexpr const char* kSaveFilter = "Morvane Save (*.mvs)|*.mvs";

// The followers of the map being played, as a save keeps them: "£" and the
// whole NPC record of each movable NPC that follows the player, in the order
// of the map's NPC list.
std::string FollowersOfMap(const LevelState& level);

// The save of the running game. The followers are taken from SavedNPCCells,
// which the caller rebuilds first.
SaveFile BuildSaveFile(const GameState& g);

// Whether a read save can be put back: its character record must hold all
// 50 fields. False with `error` saying what is wrong.
bool CheckSaveFile(const SaveFile& save, std::string* error);

// Puts a checked save into the state: the player, the followers waiting for
// the next map, the position, the day, the journal, the vantor's lists and
// points (saves made before they were kept leave the current ones), and the
// play flags cleared.
void ApplySaveFile(GameState& g, const SaveFile& save);

// The player's saved tile position, column ";" row, and the saved map.
inline const std::string& SavedPosition(const SaveFile& s) { return s.character[CharacterString::TilePosition]; }
inline const std::string& SavedMapPath(const SaveFile& s) { return s.character[CharacterString::CurrentMapPath]; }

// Why the save would not read back as the game is, for the notice that
// refuses it: no map to load it on, a field of the character record holding
// "¥", or a vantor path holding "|"; nothing when it reads back whole.
std::optional<std::string> SaveReadBackProblem(const GameState& g, const SaveFile& save);

// A file path a saved game cannot keep as it is: one holding "¥" (between the
// fields of the character record), "|" (between the vantor's paths there) or
// the double quote that ends the record's item.
bool PathSaveCannotKeep(std::string_view path);
// The notice that refuses such a path where it is chosen.
std::string UnsavablePathText(std::string_view path);

// The notices of a failed load or save: what failed, the file's name and the
// reason.
std::string LoadFailureText(std::string_view fileTitle, std::string_view error);
std::string SaveFailureText(std::string_view fileTitle, std::string_view error);

}  // namespace mv
