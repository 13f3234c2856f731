#pragma once
// A list text of the level whose records mark cells of the map (the events'
// trigger tiles, the piles' places), kept together with the cells it marks,
// so the map view asks a cell instead of reading the whole list on every
// redraw. Every change of the text goes through this class, which reads
// again only the records that changed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/event_records.h"
#include "formats/level_objects.h"

namespace mv {

// Where a list's records keep their cell: the record and field separators,
// the field, and the separator between its x and y.
struct MarkedListFormat {
    char recordSeparator;
    char fieldSeparator;
    std::size_t field;
    char partSeparator;
};

inline constexpr MarkedListFormat kEventMarks{kEventSeparator, kEventFieldSeparator, 1, kTriggerPartSeparator};
inline constexpr MarkedListFormat kPileMarks{kPileListSeparator, kPileFieldSeparator, 2, ';'};

// The cell a record marks. Only whole numbers name a cell; a record whose
// place is anything else marks none.
std::optional<std::pair<int, int>> MarkedCell(std::string_view record, const MarkedListFormat& format);

class MarkedList {
public:
    explicit MarkedList(const MarkedListFormat& format) : format_(format) {}
    MarkedList(const MarkedList&) = default;
    MarkedList& operator=(const MarkedList&) = default;
    MarkedList(MarkedList&& other) noexcept;
    MarkedList& operator=(MarkedList&& other) noexcept;

    // A new text: the records between the first and the last byte that
    // differ are read again, the others keep their marks.
    MarkedList& operator=(std::string text);
    // `length` bytes at `at` replaced with `bytes`.
    void Replace(std::size_t at, std::size_t length, std::string_view bytes);
    void clear() { *this = std::string(); }

    const std::string& text() const { return text_; }
    operator const std::string&() const { return text_; }
    operator std::string_view() const { return text_; }
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }

    // True when a record of the list marks cell (x, y).
    bool Marks(int x, int y) const;

    // The text handed out to be changed in place, set back whole (and its
    // marks brought up to date) when the editing ends.
    class Editing {
    public:
        explicit Editing(MarkedList& list) : list_(list), text_(list.text_) {}
        Editing(const Editing&) = delete;
        Editing& operator=(const Editing&) = delete;
        ~Editing() { list_ = std::move(text_); }
        std::string& text() { return text_; }
        operator std::string&() { return text_; }

    private:
        MarkedList& list_;
        std::string text_;
    };
    Editing Edit() { return Editing(*this); }

    friend bool operator==(const MarkedList& list, std::string_view text) { return list.text_ == text; }

private:
    // Takes back the marks of the records that the `length` bytes at `at`
    // touch, before those bytes change; returns where those records begin
    // and end.
    std::pair<std::size_t, std::size_t> UncountChangedRecords(std::size_t at, std::size_t length);
    // Adds `delta` to the count of every cell the records of `region` mark.
    void Count(std::string_view region, int delta);

    MarkedListFormat format_;
    std::string text_;
    // Records per cell of columns and rows 0..kEditorGridLast, x fastest;
    // empty while no record marks such a cell. A view never shows a cell
    // outside them.
    std::vector<std::uint32_t> counts_;
};

}  // namespace mv
