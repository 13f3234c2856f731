/*
 * Keeps an NPC figure as six stored picture paths and loads the picture for each path. It composes
 * the six pictures into frames and their negatives, and then lays those out into one sheet. Data
 * moves in one direction: Parts are loaded into sheets by UpdateCharacter, Compose fills frames
 * and negatives, and Sheet and FrameShown read the results. So Sheet needs a successful
 * UpdateCharacter first. Tick steps the walk animation independently of the pictures.
 */
#include "creators/npc_figure.h"

#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/raster_ops.h"
#include "platform/system/stored_path.h"

namespace mv {

const std::array<const char*, kNpcPartCount> kNpcPartNames = {"Head", "Body", "Hands", "Boots", "Weapon", "Shield"};
// Both picture tables are indexed in NpcPart order. The weapon and shield use their default
// pictures when empty.
const std::array<const char*, kNpcPartCount> kNpcDefaultPictures = {
    "\\images\\heads\\defaulthead.bmp",     "\\images\\bodies\\defaultbody.bmp",
    "\\images\\gloves\\defaultgloves.bmp",  "\\images\\boots\\defaultboots.bmp",
    "\\images\\weapons\\defaultweapon.bmp", "\\images\\shields\\defaultshield.bmp"};
const std::array<const char*, kNpcPartCount> kNpcEmptyPictures = {
    "\\images\\heads\\empty.bmp",           "\\images\\bodies\\empty.bmp",
    "\\images\\gloves\\empty.bmp",          "\\images\\boots\\empty.bmp",
    "\\images\\weapons\\defaultweapon.bmp", "\\images\\shields\\defaultshield.bmp"};

namespace {

constexpr std::size_t Index(NpcPart p) { return static_cast<std::size_t>(p); }

}  // namespace

void NpcFigure::SetDefaults() {
    // Sets only the paths; no picture is loaded until UpdateCharacter runs.
    for (std::size_t i = 0; i < kNpcPartCount; ++i) Parts[i] = kNpcDefaultPictures[i];
}

std::optional<std::string> NpcFigure::UpdateCharacter() {
    for (std::size_t i = 0; i < kNpcPartCount; ++i) {
        // The empty-part path is written back into Parts, so the part keeps that path afterwards.
        if (Parts[i].empty()) Parts[i] = kNpcEmptyPictures[i];
        const std::optional<std::filesystem::path> path = platform::ResolveStoredPath(Parts[i]);
        // This is the reason given when the stored path cannot be resolved. LoadBitmap gets its
        // address, so whatever LoadBitmap leaves there is reported instead.
        std::string why = "The path " + Parts[i] + " cannot be used.";
        std::optional<platform::Picture> sheet = path ? platform::LoadBitmap(*path, &why) : std::nullopt;
        // Stops at the first failure. For example, a bad Boots picture leaves the new Head, Body
        // and Hands pictures loaded and the old composition unchanged.
        if (!sheet) return Parts[i] + ": " + why;
        sheets[i] = std::move(*sheet);
    }
    Compose();
    return std::nullopt;
}

std::optional<std::string> NpcFigure::Update(int part, bool* applied) {
    if (applied) *applied = false;
    // An out-of-range part returns no error, so only applied distinguishes it from a success.
    if (part < 0 || part >= static_cast<int>(kNpcPartCount)) return std::nullopt;
    Parts[static_cast<std::size_t>(part)] = ChangeTo;
    if (applied) *applied = true;
    return UpdateCharacter();
}

void NpcFigure::Compose() {
    // Every layer takes its own part's path each time, so the figure depends
    // only on the parts, never on the order in which they were changed.
    auto layer = [&](NpcPart p) { return FigureLayer{&sheets[Index(p)], Parts[Index(p)]}; };
    // The layers go to ComposeFigure in this fixed order, which is not NpcPart order.
    const FigureLayers layers = {layer(NpcPart::Weapon), layer(NpcPart::Body),  layer(NpcPart::Head),
                                 layer(NpcPart::Boots),  layer(NpcPart::Hands), layer(NpcPart::Shield)};
    ComposeFigure(layers, frames, negatives);
}

// Any AniSweep other than "U" counts down. At 0 it switches to "U" and moves to 1; at 2 it
// switches to "B" and moves to 1. Starting from 0 with an empty AniSweep, the frames run 1, 2, 1,
// 0, 1.
void NpcFigure::Tick() {
    if (AniSweep != "U") {
        if (AniFrame != 0) {
            --AniFrame;
        } else {
            AniSweep = "U";
            ++AniFrame;
        }
    } else {
        if (AniFrame != 2) {
            ++AniFrame;
        } else {
            AniSweep = "B";
            --AniFrame;
        }
    }
}

platform::Picture NpcFigure::Sheet() const {
    platform::Picture sheet = platform::NewPicture(kSheetWidth, kSheetHeight);
    for (int d = 0; d < kSheetDirections; ++d) {
        for (int s = 0; s < kSheetSteps; ++s) {
            const int f = *SheetFrameIndex(d, s);
            const SheetCell frame = *SheetFrameCell(d, s);
            const SheetCell mask = *SheetMaskCell(d, s);
            // Each cell's negative is placed at its mask cell first, and then the frame at its
            // frame cell.
            platform::BitBlt(sheet, mask.x, mask.y, mask.width, mask.height, negatives[f], 0, 0);
            platform::BitBlt(sheet, frame.x, frame.y, frame.width, frame.height, frames[f], 0, 0);
        }
    }
    return sheet;
}

}  // namespace mv
