#pragma once
// The character sheet: the one picture layout of every walking figure (NPC
// pictures, the player's six equipment layer pictures, the player's image).
//
// 144 x 192 pixels: four rows of 48 pixels, one per direction (0 down, 1 up,
// 2 left, 3 right); in each row three walk steps, each a 24 x 48 frame followed
// by its 24 x 48 mask. Pure geometry: no pictures are touched here.
// For NPC pictures the row drawn is the NPC's own sprite row; the functions
// below take it as the direction.
#include <array>
#include <cstdint>
#include <optional>

namespace mv {

inline constexpr int kSheetWidth = 144;
inline constexpr int kSheetHeight = 192;
inline constexpr int kSheetFrameWidth = 24;
inline constexpr int kSheetFrameHeight = 48;
inline constexpr int kSheetDirections = 4;
inline constexpr int kSheetSteps = 3;
inline constexpr int kSheetFrameCount = kSheetDirections * kSheetSteps;  // 12

// A 24 x 48 cell of the sheet, by its top-left pixel.
struct SheetCell {
    int x = 0;
    int y = 0;
    int width = kSheetFrameWidth;
    int height = kSheetFrameHeight;
    bool operator==(const SheetCell&) const = default;
};

constexpr bool IsSheetFrame(int direction, int step) {
    return direction >= 0 && direction < kSheetDirections && step >= 0 && step < kSheetSteps;
}

// The frame of direction d and step s: x = 48 s, y = 48 d. Nothing for a
// direction outside 0..3 or a step outside 0..2.
constexpr std::optional<SheetCell> SheetFrameCell(int direction, int step) {
    if (!IsSheetFrame(direction, step)) return std::nullopt;
    return SheetCell{2 * kSheetFrameWidth * step, kSheetFrameHeight * direction};
}

// Its mask, right beside it: x = 48 s + 24, y = 48 d.
constexpr std::optional<SheetCell> SheetMaskCell(int direction, int step) {
    if (!IsSheetFrame(direction, step)) return std::nullopt;
    return SheetCell{2 * kSheetFrameWidth * step + kSheetFrameWidth, kSheetFrameHeight * direction};
}

// Where frames of one sheet are held as a list of 12: index d + 4 s.
constexpr std::optional<int> SheetFrameIndex(int direction, int step) {
    if (!IsSheetFrame(direction, step)) return std::nullopt;
    return direction + kSheetDirections * step;
}
constexpr int DirectionOfFrameIndex(int index) { return index % kSheetDirections; }
constexpr int StepOfFrameIndex(int index) { return index / kSheetDirections; }

// The walk animation plays the steps 0, 1, 2, 1, 0, 1, ...: the step shown at
// animation tick `tick` (any whole number, negative ones wrap the same way).
constexpr int WalkStepAt(long long tick) {
    constexpr std::array<int, 4> kCycle = {0, 1, 2, 1};
    return kCycle[static_cast<std::size_t>(((tick % 4) + 4) % 4)];
}

// A picture holds every cell of the layout when it is at least 144 x 192;
// anything beyond is ignored.
constexpr bool CoversSheet(int width, int height) { return width >= kSheetWidth && height >= kSheetHeight; }

// The mask rule: white where the frame pixel is exactly pure black
// (transparent), black everywhere else. Colours as 0xRRGGBB.
inline constexpr uint32_t kSheetBlack = 0x000000;
inline constexpr uint32_t kSheetWhite = 0xFFFFFF;
constexpr uint32_t MaskPixelFor(uint32_t frameRgb) {
    return (frameRgb & 0xFFFFFF) == kSheetBlack ? kSheetWhite : kSheetBlack;
}

// The six equipment layers a figure is composed of, and the order in which
// they are drawn for each direction (a later layer covers an earlier one):
// down and left draw the shield last, up and right draw it first.
enum class SheetLayer { Weapon, Body, Head, Boots, Gloves, Shield };
inline constexpr std::size_t kSheetLayerCount = 6;

// Nothing for a direction outside 0..3.
constexpr std::optional<std::array<SheetLayer, kSheetLayerCount>> LayerOrderFor(int direction) {
    using L = SheetLayer;
    if (direction == 0 || direction == 2) return std::array{L::Weapon, L::Body, L::Head, L::Boots, L::Gloves, L::Shield};
    if (direction == 1 || direction == 3) return std::array{L::Shield, L::Body, L::Head, L::Boots, L::Weapon, L::Gloves};
    return std::nullopt;
}

}  // namespace mv
