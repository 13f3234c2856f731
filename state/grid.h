#pragma once
// A map grid indexed (x, y) over a fixed index range, Lo to Hi in both
// directions. Every cell inside the range reads as the empty value until it is
// set; rows are allocated only when a cell in them is first written, so an
// empty grid costs one pointer per row. Rows come from the shared pool of
// large-page memory (platform/system/large_pages.h): a large map's first
// entry makes hundreds of rows, and fresh memory faults once per 4 KB page. An index outside the range is a
// failure the caller sees: Set and Clear return false, Cell returns nullptr.
#include <array>
#include <memory>
#include <new>

#include "platform/system/large_pages.h"

namespace mv {

// Clips the rectangle of columns x0..x1 and rows y0..y1 (both bounds
// included) to the index range Lo..Hi; false when nothing of it is left.
template <int Lo, int Hi>
constexpr bool ClipToGrid(int& x0, int& y0, int& x1, int& y1) {
    if (x0 < Lo) x0 = Lo;
    if (y0 < Lo) y0 = Lo;
    if (x1 > Hi) x1 = Hi;
    if (y1 > Hi) y1 = Hi;
    return x0 <= x1 && y0 <= y1;
}

template <typename T, int Lo, int Hi>
class Grid {
    static_assert(Lo <= Hi);

public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    static constexpr int kSize = Hi - Lo + 1;

    Grid() = default;
    Grid(Grid&&) noexcept = default;
    Grid& operator=(Grid&&) noexcept = default;
    Grid(const Grid& other) { CopyFrom(other); }
    Grid& operator=(const Grid& other) {
        if (this != &other) {
            ClearAll();
            CopyFrom(other);
        }
        return *this;
    }

    static constexpr bool InRange(int x, int y) { return x >= Lo && x <= Hi && y >= Lo && y <= Hi; }

    // The cell, or nullptr when (x, y) is outside the grid.
    const T* Cell(int x, int y) const {
        if (!InRange(x, y)) return nullptr;
        const auto& row = rows_[y - Lo];
        return row ? &row[x - Lo] : &Empty();
    }

    // The cell's value; the empty value for a cell never set or outside the grid.
    const T& Get(int x, int y) const {
        const T* c = Cell(x, y);
        return c ? *c : Empty();
    }

    bool Set(int x, int y, T value) {
        if (!InRange(x, y)) return false;
        auto& row = rows_[y - Lo];
        if (!row) row = NewRow();
        row[x - Lo] = std::move(value);
        return true;
    }

    bool Clear(int x, int y) {
        if (!InRange(x, y)) return false;
        if (auto& row = rows_[y - Lo]) row[x - Lo] = T{};
        return true;
    }

    // Empties columns x0..x1 of rows y0..y1 (both bounds included), clipped to
    // the grid. Whole rows are released rather than emptied cell by cell.
    void ClearRect(int x0, int y0, int x1, int y1) {
        if (!ClipToGrid<Lo, Hi>(x0, y0, x1, y1)) return;
        for (int y = y0; y <= y1; ++y) {
            auto& row = rows_[y - Lo];
            if (!row) continue;
            if (x0 == Lo && x1 == Hi) {
                row.reset();
                continue;
            }
            for (int x = x0; x <= x1; ++x) row[x - Lo] = T{};
        }
    }

    void ClearAll() {
        for (auto& row : rows_) row.reset();
    }

    void Swap(Grid& other) noexcept { rows_.swap(other.rows_); }

private:
    static constexpr std::size_t kRowBytes = sizeof(T) * kSize;
    static_assert(alignof(T) <= 64, "rows are aligned to 64 bytes");

    struct GiveRowBack {
        void operator()(T* row) const {
            std::destroy_n(row, kSize);
            platform::GivePooledPiece(row, kRowBytes);
        }
    };
    using Row = std::unique_ptr<T[], GiveRowBack>;

    static Row NewRow() {
        void* memory = platform::TakePooledPiece(kRowBytes);
        if (memory == nullptr) throw std::bad_alloc();
        T* row = static_cast<T*>(memory);
        std::uninitialized_value_construct_n(row, kSize);
        return Row(row);
    }

    static const T& Empty() {
        static const T empty{};
        return empty;
    }

    void CopyFrom(const Grid& other) {
        for (int i = 0; i < kSize; ++i) {
            if (!other.rows_[i]) continue;
            rows_[i] = NewRow();
            for (int j = 0; j < kSize; ++j) rows_[i][j] = other.rows_[i][j];
        }
    }

    std::array<Row, kSize> rows_{};
};

}  // namespace mv
