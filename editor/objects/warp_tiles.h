#pragma once
// The level's warp tiles: the new warp of the "Warp Properties" frame and the
// list editor "Edit Warps" (update, move, delete), on the edited level.
#include <string>
#include <vector>

#include "editor/map/editor_level.h"
#include "editor/objects/object_notice.h"

namespace mv {

inline constexpr const char* kOutsideMapsFolder = "Please don't work with '.mvm' files outside of the 'maps' folder";

// Why a typed target map is refused: it must name, relative to the program
// folder, an existing ".mvm" file inside its "\maps" folder. Empty when
// accepted.
ObjectNotice WarpTargetRefusal(const std::string& target);

// The boxes of a warp being made or edited.
struct WarpBoxes {
    std::string warpX, warpY;  // the warp's cell (list editor only)
    std::string targetLevel;
    std::string targetX, targetY;
};

// "Done": the warp at `pendingTile` (x ";" y) with the boxes' target. Empty
// arrival parts become "0" and negative ones "0" even when refused. On
// success the warp's list line is appended to `lines`.
ObjectNotice PlaceWarp(EditorLevel& level, const std::string& pendingTile, WarpBoxes& boxes,
                       std::vector<std::string>& lines);

// "Update": the warp of list line `chosen` takes the boxes' cell and target.
// A move onto a cell that holds another special tile is refused.
ObjectNotice UpdateWarp(EditorLevel& level, const std::string& chosen, bool listEmpty, WarpBoxes& boxes);

// "Delete Warp": the warp of list line `line` is removed; false when the
// line names no warp.
bool DeleteWarp(EditorLevel& level, const std::string& line);

// The list "Available Warps" row by row; the warp members of every cell that
// holds no warp are emptied.
std::vector<std::string> RedrawWarpLines(EditorLevel& level);

// A cell box of the list editor kept within the level (W or H).
void ClampToLevel(std::string& box, int last);

}  // namespace mv
