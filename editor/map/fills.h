#pragma once
// "Level Fill" and "Screen Fill": the brush applied to every stored cell of
// the level, or to the 18 x 17 cells of the view.
#include "editor/map/map_edit_state.h"

namespace mv {

inline constexpr const char* kLevelFillQuestion =
    "This will overwrite all existing tiles and passability values for the entire level, are you sure you want to "
    "do this?";
inline constexpr const char* kScreenFillQuestion =
    "This will overwrite all existing tiles and passability values for the current field of view, are you sure you "
    "want to do this?";
inline constexpr const char* kFillNoBrush =
    "You must first select a tile or one of the passability manipulators to place!";
inline constexpr const char* kFillPassabilityDone = "Updated Passability Values";

enum class FillArea { Level, Screen };

enum class FillOutcome {
    NoBrush,      // nothing was changed
    Tiles,        // the palette tile was laid (one undo entry per changed cell)
    Passability,  // the manipulator's value was set on every visited cell
};

struct FillResult {
    FillOutcome outcome = FillOutcome::NoBrush;
    int cellsChanged = 0;
};

// The view's first column and row are h0 and v0 (used by the screen fill).
// A changed level counts as unsaved.
FillResult FillCells(MapEditState& state, FillArea area, int h0, int v0);

}  // namespace mv
