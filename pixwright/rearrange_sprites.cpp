#include "pixwright/rearrange_sprites.h"

#include <algorithm>
#include <cmath>

#include "pixwright/answer_numbers.h"
#include "platform/graphics/raster_ops.h"

namespace mv::pixwright {

std::vector<int> ParseSpriteOrder(std::string_view answer, std::string& error) {
    std::vector<std::string_view> entries;
    size_t start = 0;
    while (start <= answer.size()) {
        size_t end = answer.find(',', start);
        if (end == std::string_view::npos) end = answer.size();
        if (end > start) entries.push_back(answer.substr(start, end - start));
        start = end + 1;
    }
    const int n = static_cast<int>(entries.size());
    if (n == 0) {
        error = "Please enter the new order as row numbers separated by commas (EG: 3,1,4,2).";
        return {};
    }
    std::vector<int> order;
    for (const auto entry : entries) {
        const double v = LeadingNumber(entry);
        if (v < 1 || v > n || v != std::floor(v)) {
            error = "Each entry of the new order must be a row number from 1 to " +
                    std::to_string(n) + ".";
            return {};
        }
        order.push_back(static_cast<int>(v));
    }
    return order;
}

// Band k of the result (at rowH x k, rowH high) is the band at
// rowH x (v - 1) of the picture; positions and heights are rounded each on
// their own, so a band may leave a black line or overlap its neighbour by
// one pixel when rowH is not whole. Whatever no band covers stays black.
OperationResult RearrangeSprites(const QImage& picture, const std::vector<int>& order,
                                 const RowTick& tick) {
    if (order.empty()) return Failed("There is no new order.");
    const QImage source = AsRgb32(picture);
    const int W = source.width();
    const int H = source.height();
    QImage result = BlackPicture(W, H, source);
    if (result.isNull()) return Failed(TooLargeError(W, H));

    const double rowH = static_cast<double>(H) / order.size();
    const int bandH = RoundToPixel(rowH);
    for (size_t k = 0; k < order.size(); ++k) {
        const int fromY = RoundToPixel(rowH * order[k] - rowH);
        const int toY = RoundToPixel(rowH * static_cast<double>(k));
        platform::BitBlt(result, 0, toY, W, bandH, source, 0, fromY);
        if (tick) tick();
    }
    return OperationResult{std::move(result), {}};
}

}  // namespace mv::pixwright
