/*
 * Renders character sheets by drawing each painter layer into its own 24 x 48 scratch frame,
 * outlining it, and overlaying it on the matching cell. Once every layer of a cell is stacked, the
 * cell's mask is derived from the composed frame.
 */
#include "tools/assetgen/character_sheets.h"

#include <functional>
#include <vector>

namespace mv::assetgen {

namespace {

// Draws one layer alone into a fresh frame, outlines it, and lays it over the
// sheet's frame cell.
void StackLayer(QImage& sheet, const LayerPainter& layer, const Pose& pose) {
    if (!layer) return;
    QImage scratch = NewPicture(24, 48);
    // Because each layer is drawn alone, Outline traces only that layer's shape and not the layers
    // already stacked.
    Cell drawn(scratch, 0, 0, 24, 48, pose.mirrored());
    layer(drawn, pose);
    drawn.Outline();
    Cell frame(sheet, 48 * pose.step, 48 * pose.direction, 24, 48);
    frame.Overlay(Cell(scratch, 0, 0, 24, 48));
}

using LayerOrder = std::function<std::vector<LayerPainter>(int direction)>;

QImage BuildSheet(const LayerOrder& order) {
    QImage sheet = NewPicture(kSheetWidth, kSheetHeight);
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 3; ++s) {
            Pose pose{d, s};
            for (const LayerPainter& layer : order(d)) StackLayer(sheet, layer, pose);
            // The mask is taken only after every layer is stacked, from the frame at x = 48 *
            // step, and written into the 24 columns to its right.
            WriteMask(sheet, 48 * s, 48 * d, 48 * s + 24, 48 * d, 24, 48, sheet);
        }
    return sheet;
}

}  // namespace

QImage LayerSheet(const LayerPainter& layer) {
    return BuildSheet([&layer](int) { return std::vector<LayerPainter>{layer}; });
}

QImage FigureSheet(const Figure& f) {
    return BuildSheet([&f](int direction) {
        if (direction == 1 || direction == 3)
            return std::vector<LayerPainter>{f.shield, f.body, f.head, f.feet, f.weapon, f.hands};
        return std::vector<LayerPainter>{f.weapon, f.body, f.head, f.feet, f.hands, f.shield};
    });
}

}  // namespace mv::assetgen
