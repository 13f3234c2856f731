#include "platform/graphics/raster_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace mv::platform {
namespace {

using Pixel = std::uint32_t;

// RGB32 keeps 0xFF in the top byte; XOR of two pixels would clear it.
constexpr Pixel kOpaque = 0xFF000000u;

// One block copy after clipping: all positions are inside both pictures.
struct Block {
    long long x, y, sx, sy, w, h;
};

// Trims the block so that it lies inside a dstW x dstH destination and a
// srcW x srcH source. Worked in 64 bits so that extreme arguments from bad
// data cannot overflow.
bool ClipBlock(Block& b, long long dstW, long long dstH, long long srcW, long long srcH) {
    if (b.x < 0) { b.sx -= b.x; b.w += b.x; b.x = 0; }
    if (b.sx < 0) { b.x -= b.sx; b.w += b.sx; b.sx = 0; }
    if (b.y < 0) { b.sy -= b.y; b.h += b.y; b.y = 0; }
    if (b.sy < 0) { b.y -= b.sy; b.h += b.sy; b.sy = 0; }
    b.w = std::min({b.w, dstW - b.x, srcW - b.sx});
    b.h = std::min({b.h, dstH - b.y, srcH - b.sy});
    return b.w > 0 && b.h > 0;
}

template <RasterOp Op>
inline void CombineRow(Pixel* __restrict d, const Pixel* __restrict s, long long n) {
    for (long long i = 0; i < n; ++i) {
        if constexpr (Op == RasterOp::SrcAnd) d[i] &= s[i];
        else if constexpr (Op == RasterOp::SrcPaint) d[i] |= s[i];
        else if constexpr (Op == RasterOp::SrcInvert) d[i] = (d[i] ^ s[i]) | kOpaque;
        else d[i] = s[i];
    }
}

template <RasterOp Op>
void CombineRows(std::uint8_t* dst, long long dstStride, const std::uint8_t* src,
                 long long srcStride, long long w, long long h) {
    for (long long row = 0; row < h; ++row)
        CombineRow<Op>(reinterpret_cast<Pixel*>(dst + row * dstStride),
                       reinterpret_cast<const Pixel*>(src + row * srcStride), w);
}

// The blocks never share memory here (self-copies go through a snapshot or
// through CopyOverlapping).
void CombineBlock(std::uint8_t* dst, long long dstStride, const std::uint8_t* src,
                  long long srcStride, long long w, long long h, RasterOp op) {
    switch (op) {
        case RasterOp::SrcCopy:
            for (long long row = 0; row < h; ++row)
                std::memcpy(dst + row * dstStride, src + row * srcStride,
                            static_cast<std::size_t>(w) * sizeof(Pixel));
            break;
        case RasterOp::SrcAnd: CombineRows<RasterOp::SrcAnd>(dst, dstStride, src, srcStride, w, h); break;
        case RasterOp::SrcPaint: CombineRows<RasterOp::SrcPaint>(dst, dstStride, src, srcStride, w, h); break;
        case RasterOp::SrcInvert: CombineRows<RasterOp::SrcInvert>(dst, dstStride, src, srcStride, w, h); break;
    }
}

// A plain copy inside one picture: rows go in the order that reads each
// source row before it is overwritten, and memmove handles overlap in a row.
void CopyOverlapping(Picture& picture, const Block& b) {
    const long long stride = picture.bytesPerLine();
    std::uint8_t* bits = picture.bits();
    const auto rowBytes = static_cast<std::size_t>(b.w) * sizeof(Pixel);
    const bool upward = b.y > b.sy;
    for (long long i = 0; i < b.h; ++i) {
        const long long row = upward ? b.h - 1 - i : i;
        std::memmove(bits + (b.y + row) * stride + b.x * 4,
                     bits + (b.sy + row) * stride + b.sx * 4, rowBytes);
    }
}

inline Pixel Combine(Pixel d, Pixel s, RasterOp op) {
    switch (op) {
        case RasterOp::SrcAnd: return d & s;
        case RasterOp::SrcPaint: return d | s;
        case RasterOp::SrcInvert: return (d ^ s) | kOpaque;
        case RasterOp::SrcCopy: break;
    }
    return s;
}

// For each destination index along one axis, the half-open range of source
// indices (relative to the source block) whose pixels make it up.
struct Span {
    long long lo, hi;
};

// Spans for the destination indexes first .. end - 1 only, so that a huge
// size from bad data costs no more than the part that is drawn. Each span is
// moved by `offset` into source picture coordinates and clipped to
// 0 .. limit.
std::vector<Span> AxisSpans(long long first, long long end, long long destLen, long long srcLen,
                            long long offset, long long limit) {
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(end - first));
    for (long long d = first; d < end; ++d) {
        Span s;
        if (srcLen > destLen) {
            // ceil(d * S / D) .. ceil((d + 1) * S / D): every source pixel
            // lands on floor(s * D / S), and they are ANDed together there.
            s = {(d * srcLen + destLen - 1) / destLen, ((d + 1) * srcLen + destLen - 1) / destLen};
        } else {
            s.lo = d * srcLen / destLen;
            s.hi = s.lo + 1;
        }
        spans.push_back({std::clamp(s.lo + offset, 0LL, limit), std::clamp(s.hi + offset, 0LL, limit)});
    }
    return spans;
}

}  // namespace

void BitBlt(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy,
            RasterOp op) {
    if (dst.isNull() || src.isNull() || w < 1 || h < 1) return;
    EnsureRgb32(dst);  // converts src too when it is the same picture
    Block b{x, y, sx, sy, w, h};
    if (!ClipBlock(b, dst.width(), dst.height(), src.width(), src.height())) return;

    const bool samePicture = &src == &dst;
    if (samePicture && op == RasterOp::SrcCopy) {
        CopyOverlapping(dst, b);
        return;
    }
    // A source in another format, or a combining copy inside one picture,
    // works from a snapshot of the source block.
    Picture snapshot;
    const Picture* from = &src;
    if (samePicture || src.format() != QImage::Format_RGB32) {
        snapshot = src.copy(static_cast<int>(b.sx), static_cast<int>(b.sy), static_cast<int>(b.w),
                            static_cast<int>(b.h));
        EnsureRgb32(snapshot);
        if (snapshot.isNull()) return;
        from = &snapshot;
        b.sx = b.sy = 0;
    }
    const long long dstStride = dst.bytesPerLine();
    std::uint8_t* d = dst.bits() + b.y * dstStride + b.x * 4;
    const long long srcStride = from->bytesPerLine();
    const std::uint8_t* s = from->constBits() + b.sy * srcStride + b.sx * 4;
    CombineBlock(d, dstStride, s, srcStride, b.w, b.h, op);
}

void StretchBlt(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy,
                int sw, int sh, RasterOp op) {
    if (dst.isNull() || src.isNull() || w < 1 || h < 1 || sw < 1 || sh < 1) return;
    EnsureRgb32(dst);
    // A shallow copy keeps the source as it is while dst is written, even
    // when both are the same picture (writing then detaches dst).
    Picture source = src;
    EnsureRgb32(source);

    const long long dstW = dst.width(), dstH = dst.height();
    const long long srcW = source.width(), srcH = source.height();
    // Only the destination pixels inside dst are worked out.
    const long long firstCol = std::max(0LL, -static_cast<long long>(x));
    const long long endCol = std::min<long long>(w, dstW - x);
    const long long firstRow = std::max(0LL, -static_cast<long long>(y));
    const long long endRow = std::min<long long>(h, dstH - y);
    if (firstCol >= endCol || firstRow >= endRow) return;

    // Index 0 of these is destination column firstCol and row firstRow.
    const std::vector<Span> cols = AxisSpans(firstCol, endCol, w, sw, sx, srcW);
    const std::vector<Span> rows = AxisSpans(firstRow, endRow, h, sh, sy, srcH);

    const long long colLo = cols.front().lo, colHi = cols.back().hi;
    if (colLo >= colHi) return;
    std::vector<Pixel> band(static_cast<std::size_t>(colHi - colLo));

    const long long dstStride = dst.bytesPerLine();
    std::uint8_t* dstBits = dst.bits();
    for (long long r = firstRow; r < endRow; ++r) {
        const Span rs = rows[r - firstRow];
        if (rs.lo >= rs.hi) continue;
        // AND the source rows of this destination row into one band.
        const auto* first = reinterpret_cast<const Pixel*>(source.constScanLine(static_cast<int>(rs.lo)));
        std::copy(first + colLo, first + colHi, band.begin());
        for (long long sr = rs.lo + 1; sr < rs.hi; ++sr) {
            const auto* more = reinterpret_cast<const Pixel*>(source.constScanLine(static_cast<int>(sr)));
            for (long long c = colLo; c < colHi; ++c) band[c - colLo] &= more[c];
        }
        auto* out = reinterpret_cast<Pixel*>(dstBits + (y + r) * dstStride);
        for (long long c = firstCol; c < endCol; ++c) {
            const Span cs = cols[c - firstCol];
            if (cs.lo >= cs.hi) continue;
            Pixel v = band[cs.lo - colLo];
            for (long long sc = cs.lo + 1; sc < cs.hi; ++sc) v &= band[sc - colLo];
            out[x + c] = Combine(out[x + c], v, op);
        }
    }
}

}  // namespace mv::platform
