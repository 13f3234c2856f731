/*
 * Checks and applies changes to the level's size and follows them through. CheckLevelSize accepts
 * width and height text only as whole numbers within their limits, width first. ResizeLevel stores
 * the trimmed text as the new size, keeps the previous size, and lets FillGrownCells reset every
 * cell from the old edge outward; FillGrownCells depends on those previous sizes being set first.
 * A start that falls outside the new size is removed and reported. The scroll-range helpers turn a
 * size into the view's scroll bar limits.
 */
#include "editor/map/level_size.h"

#include <cmath>

#include "formats/numbers.h"

namespace mv {

namespace {

// The text must be accepted number text, have no fractional part (so "12.5" fails), and lie within
// both limits, which are inclusive.
bool WholeWithin(std::string_view text, int low, int high) {
    if (!IsAcceptedNumberText(text)) return false;
    const double n = NumberOf(text);
    return n == std::floor(n) && n >= low && n <= high;
}

// A value with no cell index counts as 0.
int Whole(const GameValue& v) { return CellIndex(v.asNumber()).value_or(0); }

// Only spaces are trimmed, and text made only of spaces becomes empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

SizeCheck CheckLevelSize(std::string_view width, std::string_view height) {
    if (!WholeWithin(width, kMinLevelWidth, kMaxLevelSize)) return SizeCheck::WidthRefused;
    if (!WholeWithin(height, kMinLevelHeight, kMaxLevelSize)) return SizeCheck::HeightRefused;
    return SizeCheck::Accepted;
}

// LChanged is set only when the numeric size changes, so retyping " 20" for 20 does not mark the
// level. A notice is returned only when a start was set and now lies outside; that start is reset
// to -1, -1 and marked unset.
std::optional<std::string> ResizeLevel(MapEditState& state, const std::string& width, const std::string& height) {
    EditorLevel& level = state.level;
    const int oldW = level.width();
    const int oldH = level.height();
    level.PrevLevelWidth = level.LevelWidth;
    level.LevelWidth = GameValue::Text(Trimmed(width));
    level.PrevLevelHeight = level.LevelHeight;
    level.LevelHeight = GameValue::Text(Trimmed(height));
    FillGrownCells(level);
    if (level.width() != oldW || level.height() != oldH) state.LChanged = true;
    if (!level.StartSet || StartInsideLevel(level)) return std::nullopt;
    const std::string notice = "The default start location (" + std::to_string(level.StartX) + ", " +
                               std::to_string(level.StartY) +
                               ") is outside the level's new size and has been removed: please set it again "
                               "before you save the map!";
    level.StartX = -1;
    level.StartY = -1;
    level.StartSet = false;
    return notice;
}

// The start must lie in 0 to width - 1 and 0 to height - 1.
bool StartInsideLevel(const EditorLevel& level) {
    return level.StartX >= 0 && level.StartY >= 0 && level.StartX < level.width() && level.StartY < level.height();
}

std::string StartOutsideText(const EditorLevel& level) {
    return "The default start location (" + std::to_string(level.StartX) + ", " + std::to_string(level.StartY) +
           ") lies outside the level (" + std::to_string(level.width()) + " x " + std::to_string(level.height()) +
           " tiles): please set it again!";
}

// Columns from the previous width up to the new one, and rows from the previous height up, become
// new cells across the full other dimension. For example, prevW 20 and w 25 resets columns 20 to
// 25 in every row, column 20 included. A grown corner is written twice, and a negative previous
// size starts from 0.
void FillGrownCells(EditorLevel& level) {
    const int w = level.width();
    const int h = level.height();
    const int prevW = Whole(level.PrevLevelWidth);
    const int prevH = Whole(level.PrevLevelHeight);
    const std::string pass = level.NewCellPassability();
    if (w > prevW)
        for (int y = 0; y <= h; ++y)
            for (int x = std::max(prevW, 0); x <= w; ++x) {
                level.LevelTiles.Set(x, y, kNewTileCell);
                level.Passability.Set(x, y, pass);
            }
    if (h > prevH)
        for (int y = std::max(prevH, 0); y <= h; ++y)
            for (int x = 0; x <= w; ++x) {
                level.LevelTiles.Set(x, y, kNewTileCell);
                level.Passability.Set(x, y, pass);
            }
}

// A width of kEditorViewColumns + 5 gives an enabled bar with a maximum of 5. A width that fits
// the view gets the default ScrollRange.
ScrollRange HorizontalScrollRange(int width) {
    if (width >= kEditorViewColumns + 1) return {true, width - kEditorViewColumns};
    return {};
}

ScrollRange VerticalScrollRange(int height) {
    if (height >= kEditorViewRows + 1) return {true, height - kEditorViewRows};
    return {};
}

}  // namespace mv
