/*
 * Builds a figure's frames by laying equipment sheets over cleared frames with the
 * mask-then-invert blit, and then derives each frame's negative from its finished pixels.
 * ComposeFigure must make the negatives last because they are read from the finished frames.
 */
#include "world/sprite_composer.h"

#include <cstdint>

#include "platform/graphics/raster_ops.h"

namespace mv {

namespace {

using platform::Picture;
using platform::RasterOp;

Picture ClearedFrame() { return platform::NewPicture(kSheetFrameWidth, kSheetFrameHeight); }

// A frame of the right size and format to draw into.
void EnsureFrame(Picture& frame) {
    // A frame of any other size is replaced by a cleared one, and what it held is lost.
    if (frame.width() != kSheetFrameWidth || frame.height() != kSheetFrameHeight) frame = ClearedFrame();
    platform::EnsureRgb32(frame);
}

}  // namespace

void DrawFigureLayer(FigureFrames& frames, const FigureLayer& layer, int direction) {
    if (layer.path.empty() || layer.sheet == nullptr) return;
    for (int step = 0; step < kSheetSteps; ++step) {
        const auto frameCell = SheetFrameCell(direction, step);
        const auto maskCell = SheetMaskCell(direction, step);
        const auto index = SheetFrameIndex(direction, step);
        // If any lookup fails, the layer stops there, and the steps already drawn stay in their
        // frames.
        if (!frameCell || !maskCell || !index) return;
        Picture& frame = frames[static_cast<std::size_t>(*index)];
        EnsureFrame(frame);
        platform::BitBlt(frame, 0, 0, kSheetFrameWidth, kSheetFrameHeight, *layer.sheet, maskCell->x, maskCell->y,
                         RasterOp::SrcAnd);
        platform::BitBlt(frame, 0, 0, kSheetFrameWidth, kSheetFrameHeight, *layer.sheet, frameCell->x,
                         frameCell->y, RasterOp::SrcInvert);
    }
}

void ClearFigureFrames(FigureFrames& frames, FigureFrames& negatives) {
    for (std::size_t k = 0; k < frames.size(); ++k) {
        frames[k] = ClearedFrame();
        negatives[k] = ClearedFrame();
    }
}

void MakeFigureNegatives(const FigureFrames& frames, FigureFrames& negatives) {
    const std::uint32_t white = platform::ToPixel(platform::Rgb(255, 255, 255));
    const std::uint32_t black = platform::ToPixel(platform::Rgb(0, 0, 0));
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // Works on a local Picture so that EnsureFrame can adjust it while the input array stays
        // const.
        Picture frame = frames[k];
        EnsureFrame(frame);
        Picture& negative = negatives[k];
        EnsureFrame(negative);
        for (int y = 0; y < kSheetFrameHeight; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(frame.constScanLine(y));
            auto* out = reinterpret_cast<std::uint32_t*>(negative.scanLine(y));
            for (int x = 0; x < kSheetFrameWidth; ++x)
                out[x] = MaskPixelFor(in[x] & 0xFFFFFFu) == kSheetWhite ? white : black;
        }
    }
}

void ComposeFigure(const FigureLayers& layers, FigureFrames& frames, FigureFrames& negatives) {
    ClearFigureFrames(frames, negatives);
    for (int direction = 0; direction < kSheetDirections; ++direction) {
        const auto order = LayerOrderFor(direction);
        // A direction with no layer order keeps its cleared, black frames.
        if (!order) continue;
        for (SheetLayer layer : *order) DrawFigureLayer(frames, layers[static_cast<std::size_t>(layer)], direction);
    }
    MakeFigureNegatives(frames, negatives);
}

}  // namespace mv
