#include "pixwright/make_negative.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pixwright/answer_numbers.h"

namespace mv::pixwright {
namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Copies `count` pixels from src[from..] to dst[to..], clipped to both rows.
void CopyClipped(const QRgb* src, int srcLength, int from, QRgb* dst, int dstLength, int to,
                 int count) {
    if (from < 0) count += from, to -= from, from = 0;
    if (to < 0) count += to, from -= to, to = 0;
    count = std::min({count, srcLength - from, dstLength - to});
    if (count > 0) std::copy_n(src + from, count, dst + to);
}

}  // namespace

// The mask of a column is built in a scratch row as wide as the result: the
// column is copied to its start, then for x = 0 .. colW the pixel at x decides
// the pixel at x + colW. That pass runs one step past the column and so reads
// the first mask pixel it wrote; what that writes lies past the pair and is
// not copied on when colW is whole. Rows never influence each other, so each
// row is done for every column before the next row, in one pass over memory.
OperationResult MakeNegative(const QImage& picture, double columns, const RowTick& tick) {
    if (!(columns >= 1.0) || !std::isfinite(columns)) return Failed("The count must be 1 or more.");
    const QImage source = AsRgb32(picture);
    const int W = source.width();
    if (columns > W) {
        return Failed("A picture " + std::to_string(W) + " pixels wide cannot hold " +
                      std::to_string(static_cast<long long>(columns)) + " animation columns.");
    }
    const int H = source.height();
    const double colW = W / columns;
    const int resultW = RoundToPixel(2.0 * columns * colW);
    QImage result = BlackPicture(resultW, H, source);
    if (result.isNull()) return Failed(TooLargeError(resultW, H));

    const int colWidth = RoundToPixel(colW);
    const int pairWidth = RoundToPixel(2.0 * colW);
    const int lastX = static_cast<int>(std::floor(colW));
    // Only this much of the scratch row is ever read or written.
    const int scratchUsed =
        std::min(resultW, std::max({colWidth, pairWidth, RoundToPixel(lastX + colW) + 1}));
    std::vector<int> maskTarget(lastX + 1);
    for (int x = 0; x <= lastX; ++x) maskTarget[x] = RoundToPixel(x + colW);

    std::vector<QRgb> scratch(resultW);
    for (int y = 0; y < H; ++y) {
        const auto* srcRow = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* dstRow = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int c = 0; c <= columns - 1; ++c) {
            std::fill_n(scratch.begin(), scratchUsed, kBlack);
            CopyClipped(srcRow, W, RoundToPixel(colW * c), scratch.data(), resultW, 0, colWidth);
            for (int x = 0; x <= lastX; ++x) {
                const int target = maskTarget[x];
                if (target < 0 || target >= resultW) continue;
                const bool black = x < resultW && IsPureBlack(scratch[x]);
                scratch[target] = black ? kWhite : kBlack;
            }
            CopyClipped(scratch.data(), resultW, 0, dstRow, resultW, RoundToPixel(2.0 * colW * c),
                        pairWidth);
        }
        if (tick) tick();
    }
    return OperationResult{std::move(result), {}};
}

}  // namespace mv::pixwright
