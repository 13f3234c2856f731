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
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

template <int Lo, int Hi, int Width = 8>
class TextGrid {
    static_assert(Lo <= Hi);
    static_assert(Width >= 8 && Width <= 128, "a slot holds a long text's number and its own length");

public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    static constexpr int kSize = Hi - Lo + 1;
    static constexpr std::size_t kInline = Width - 1;

    TextGrid() = default;
    TextGrid(TextGrid&&) noexcept = default;
    TextGrid& operator=(TextGrid&&) noexcept = default;
    TextGrid(const TextGrid& other) { CopyFrom(other); }
    TextGrid& operator=(const TextGrid& other) {
        if (this != &other) {
            ClearAll();
            CopyFrom(other);
        }
        return *this;
    }

    static constexpr bool InRange(int x, int y) { return x >= Lo && x <= Hi && y >= Lo && y <= Hi; }

    // The cell's text; "" for a cell never set or outside the grid.
    std::string_view Get(int x, int y) const {
        if (!InRange(x, y)) return {};
        const auto& row = rows_[y - Lo];
        if (!row) return {};
        const Slot& s = row[x - Lo];
        if (s.size != kLong) return {s.bytes, s.size};
        return long_[s.LongIndex()];
    }

    bool Set(int x, int y, std::string_view text) {
        if (!InRange(x, y)) return false;
        auto& row = rows_[y - Lo];
        if (!row) {
            if (text.empty()) return true;
            row = std::make_unique<Slot[]>(kSize);
        }
        Slot& s = row[x - Lo];
        if (s.size == kLong) {
            const std::uint32_t i = s.LongIndex();
            if (text.size() > kInline) {
                long_[i].assign(text.data(), text.size());  // assign copes with a view of itself
                return true;
            }
            // The text moves into the slot; its long entry is free again.
            char bytes[kInline];
            std::memcpy(bytes, text.data(), text.size());
            s.Hold(std::string_view(bytes, text.size()));
            Release(i);
            return true;
        }
        if (text.size() <= kInline) {
            s.Hold(text);
            return true;
        }
        s.MakeLong(Keep(std::string(text)));
        return true;
    }

    bool Clear(int x, int y) {
        if (!InRange(x, y)) return false;
        if (auto& row = rows_[y - Lo]) Empty(row[x - Lo]);
        return true;
    }

    // Empties columns x0..x1 of rows y0..y1 (both bounds included), clipped to
    // the grid. Whole rows are released rather than emptied cell by cell.
    void ClearRect(int x0, int y0, int x1, int y1) {
        if (x0 < Lo) x0 = Lo;
        if (y0 < Lo) y0 = Lo;
        if (x1 > Hi) x1 = Hi;
        if (y1 > Hi) y1 = Hi;
        if (x0 > x1 || y0 > y1) return;
        for (int y = y0; y <= y1; ++y) {
            auto& row = rows_[y - Lo];
            if (!row) continue;
            const bool wholeRow = x0 == Lo && x1 == Hi;
            if (!wholeRow || !long_.empty())
                for (int x = x0; x <= x1; ++x) Empty(row[x - Lo]);
            if (wholeRow) row.reset();
        }
        if (long_.size() == free_.size()) {
            long_.clear();
            free_.clear();
        }
    }

    void ClearAll() {
        for (auto& row : rows_) row.reset();
        long_.clear();
        free_.clear();
    }

private:
    static constexpr unsigned char kLong = 0xFF;

    struct Slot {
        unsigned char size = 0;  // the length of a text held here, or kLong
        char bytes[kInline] = {};

        void Hold(std::string_view text) {
            std::memmove(bytes, text.data(), text.size());
            size = static_cast<unsigned char>(text.size());
        }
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

    void Empty(Slot& s) {
        if (s.size == kLong) Release(s.LongIndex());
        s.size = 0;
    }

    void CopyFrom(const TextGrid& other) {
        for (int i = 0; i < kSize; ++i) {
            if (!other.rows_[i]) continue;
            rows_[i] = std::make_unique<Slot[]>(kSize);
            for (int j = 0; j < kSize; ++j) {
                const Slot& s = other.rows_[i][j];
                if (s.size == kLong)
                    rows_[i][j].MakeLong(Keep(other.long_[s.LongIndex()]));
                else
                    rows_[i][j] = s;
            }
        }
    }

    std::array<std::unique_ptr<Slot[]>, kSize> rows_{};
    // A deque keeps every text where it is while others are added, so a view
    // of one cell outlives writes to other cells.
    std::deque<std::string> long_;
    std::vector<std::uint32_t> free_;
};

}  // namespace mv
