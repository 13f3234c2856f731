#pragma once
// The level's size: 18 to 200 tiles wide, 17 to 200 high. A size change
// fills the cells that come into the level; the scroll bars follow the size.
#include <optional>
#include <string>
#include <string_view>

#include "editor/map/map_edit_state.h"

namespace mv {

inline constexpr const char* kWidthRefused =
    "You are limited to 18-200 tiles in Width, no negative values are permitted either!";
inline constexpr const char* kHeightRefused =
    "You are limited to 17-200 tiles in Height, no negative values are permitted either!";

enum class SizeCheck { Accepted, WidthRefused, HeightRefused };

// The width is tested first. A size must be a whole number within its
// limits; text that is not a number, or has a fraction, is refused.
SizeCheck CheckLevelSize(std::string_view width, std::string_view height);

// "Update Settings": after CheckLevelSize accepted both texts, the level
// takes them (kept as typed text, as the map file writes them) and every
// cell that comes into the level, the old hidden last column and row
// included, gets tile "0|0" and tile 0's default passability. A real change
// of size counts as unsaved. A default start the new size leaves outside
// the level is taken away (the game would refuse to enter the map): the
// notice that says so is returned.
std::optional<std::string> ResizeLevel(MapEditState& state, const std::string& width, const std::string& height);

// Whether the default start lies on the level: columns 0 to W - 1 and rows
// 0 to H - 1, as the game plays it (the last column and row the map file
// stores are not shown).
bool StartInsideLevel(const EditorLevel& level);
// The save's refusal of a start outside the level.
std::string StartOutsideText(const EditorLevel& level);

// The cell fill of a size change: columns PrevLevelWidth..W of rows 0..H
// when the level grew wider, rows PrevLevelHeight..H when it grew higher.
void FillGrownCells(EditorLevel& level);

// A scroll bar over the view: enabled with its maximum, or disabled.
struct ScrollRange {
    bool enabled = false;
    int maximum = 0;
};
ScrollRange HorizontalScrollRange(int width);
ScrollRange VerticalScrollRange(int height);

}  // namespace mv
