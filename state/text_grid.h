#pragma once
// A map grid of texts indexed (x, y) over a fixed index range, Lo to Hi in
// both directions, kept compact: a map of 200 x 200 cells costs a few
// hundred kilobytes, not a string object per cell.
//
// Each cell is a slot of Width bytes in its row. A text of up to Width - 1
// bytes (a tile origin "240|360", a passability "1") is held in the slot
// itself; a longer one (an event list, an NPC record) is kept in the grid's
// list of long texts and the slot holds its number. Rows are allocated only
// when a cell in them is first written; every cell reads as "" until set.
//
// Get gives a view of the cell's text. It stays valid until that cell is
// written or cleared, or its row is released (ClearRect over whole rows,
// ClearAll); writing other cells leaves it alone. An index outside the range
// is a failure the caller sees: Set and Clear return false, Get gives "".
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "state/grid.h"

namespace mv {

template <int Lo, int Hi, int Width = 8>
class TextGrid {
    static_assert(Width >= 8 && Width <= 128, "a slot holds a long text's number and its own length");

public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    static constexpr std::size_t kInline = Width - 1;

    static constexpr bool InRange(int x, int y) { return Slots::InRange(x, y); }

    // The cell's text; "" for a cell never set or outside the grid.
    std::string_view Get(int x, int y) const {
        const Slot& s = slots_.Get(x, y);
        if (s.size != kLong) return {s.bytes, s.size};
        return long_[s.LongIndex()];
    }

    bool Set(int x, int y, std::string_view text) {
        if (!InRange(x, y)) return false;
        const Slot old = slots_.Get(x, y);
        if (old.size == kLong && text.size() > kInline) {
            long_[old.LongIndex()].assign(text.data(), text.size());  // assign copes with a view of itself
            return true;
        }
        if (old.size == 0 && text.empty()) return true;  // nothing to write, no row to make
        Slot s;
        if (text.size() <= kInline) {
            // Copied before the long text it may view is let go. An empty
            // view may hold no pointer at all, which memcpy must not be given.
            if (!text.empty()) std::memcpy(s.bytes, text.data(), text.size());
            s.size = static_cast<unsigned char>(text.size());
        } else {
            s.MakeLong(Keep(std::string(text)));
        }
        if (old.size == kLong) Release(old.LongIndex());
        return slots_.Set(x, y, s);
    }

    bool Clear(int x, int y) { return Set(x, y, {}); }

    // Empties columns x0..x1 of rows y0..y1 (both bounds included), clipped to
    // the grid. Whole rows are released rather than emptied cell by cell.
    void ClearRect(int x0, int y0, int x1, int y1) {
        if (!ClipToGrid<Lo, Hi>(x0, y0, x1, y1)) return;
        if (!long_.empty()) {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (const Slot& s = slots_.Get(x, y); s.size == kLong) Release(s.LongIndex());
            if (long_.size() == free_.size()) {
                long_.clear();
                free_.clear();
            }
        }
        slots_.ClearRect(x0, y0, x1, y1);
    }

    void ClearAll() {
        slots_.ClearAll();
        long_.clear();
        free_.clear();
    }

private:
    static constexpr unsigned char kLong = 0xFF;

    struct Slot {
        unsigned char size = 0;  // the length of a text held here, or kLong
        char bytes[kInline] = {};

        void MakeLong(std::uint32_t index) {
            std::memcpy(bytes, &index, sizeof index);
            size = kLong;
        }
        std::uint32_t LongIndex() const {
            std::uint32_t index;
            std::memcpy(&index, bytes, sizeof index);
            return index;
        }
    };
    using Slots = Grid<Slot, Lo, Hi>;

    std::uint32_t Keep(std::string text) {
        if (!free_.empty()) {
            const std::uint32_t i = free_.back();
            free_.pop_back();
            long_[i] = std::move(text);
            return i;
        }
        long_.push_back(std::move(text));
        return static_cast<std::uint32_t>(long_.size() - 1);
    }

    void Release(std::uint32_t i) {
        long_[i] = std::string();
        free_.push_back(i);
    }

    Slots slots_;
    // A deque keeps every text where it is while others are added, so a view
    // of one cell outlives writes to other cells.
    std::deque<std::string> long_;
    std::vector<std::uint32_t> free_;
};

}  // namespace mv
