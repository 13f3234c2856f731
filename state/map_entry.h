#pragma once
// The rules of entering another map. The new level is built aside, from the
// map file and the state of the map being left, without touching the running
// game; only when every step has succeeded is it put in place in one go, so
// a damaged map leaves the player where he was.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QImage>

#include "formats/game_value.h"
#include "state/game_state.h"

namespace mv {

struct Textures;

// Everything a map entry changes, ready to be put in place.
struct MapEntryPlan {
    LevelState level;                 // MapWidth and MapHeight already the last column and row
    std::vector<QImage> slotPictures;  // the NPC pictures, one per picture slot
    QImage tilesetPicture;
    QImage nightPicture;               // the night shading, when it was not loaded yet
    UserVariableList userVariables;        // after the piles' variables were looked up
    std::string pileRemains;          // with the piles of the map left as they are now
    double spriteLeft = 0;
    double spriteTop = 0;
    int pilesPlaced = 0;
    bool hasEnterMessage = false;
    bool arrivalMovedToStart = false;  // the arrival lay outside the map: the player stands on its start
};

// What the entry does with an arrival cell that lies on the grids but
// outside the map: refuse the entry, or put the player on the map's start (a
// loaded game whose map has shrunk since it was saved).
enum class ArrivalOutsideMap { Refused, ToStart };

// Puts the player at pxpy ("x;y") when preset is true, or at the map's
// default start mapStart ("x|y") when it is false or either part of pxpy is
// "SL". False, changing nothing, when the default start is needed and its
// parts are not numbers.
bool PlacePlayer(PlayerState& p, std::string_view mapStart, const GameValue& preset, const GameValue& pxpy);

// The player's cell when it lies on a map whose last column and row are
// given; nothing when it is off the map (or not a number). A map entry puts
// the player nowhere else.
std::optional<std::pair<int, int>> CellInsideMap(const PlayerState& p, double lastColumn, double lastRow);

// Why an arrival was refused, naming the position.
std::string ArrivalOutsideText(const PlayerState& p);

// The file name a map path ends in ("\maps\town.mvm": "town.mvm"), without
// blanks around it; nothing when the path ends in "\".
std::optional<std::string> MapNameOfPath(std::string_view path);

// Builds the new level for newmappath from the current state `g` and the
// pictures held now; the night shading is read unless it was loaded before.
// On failure: nothing, with `error` holding the reason.
std::optional<MapEntryPlan> BuildMapEntry(const GameState& g, const Textures& t, std::string_view newmappath,
                                          const GameValue& preset, const GameValue& pxpy, bool nightPictureLoaded,
                                          std::string* error, ArrivalOutsideMap outside = ArrivalOutsideMap::Refused);

// The state a new game or a loaded game enters its first map from: `g`
// without the map being left (its NPCs, images, piles, path and tune are
// dropped before that entry), so that the entry built from it aside is the
// one that will be put in place. The grids start empty.
GameState StateBeforeFirstMap(const GameState& g);

// The notice of a loaded game whose place lies outside its map, which has
// changed since the game was saved: the player stands on the map's start.
std::string MapChangedText(std::string_view path);

// The notice of a map that could not be read, naming the map being entered.
std::string MapLoadFailureText(const std::string& path, const std::string& error);

// Puts a built level in place: the level state, the player's position, the
// user variables, the pictures; the event run of the map left (its queue and
// wait) is dropped, while the work pending behind it is kept for the event
// engine, which goes on with it on this map.
void CommitMapEntry(GameState& g, Textures& t, MapEntryPlan&& plan);

}  // namespace mv
