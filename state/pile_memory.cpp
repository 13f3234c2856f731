#include "state/pile_memory.h"

#include <algorithm>
#include <vector>

#include "formats/field_rules.h"
#include "formats/level_objects.h"
#include "formats/separated_fields.h"
#include "state/game_state.h"

namespace mv {

namespace {

constexpr char kRecord = kPileListSeparator;  // "Ä"
constexpr char kPart = '|';
constexpr char kCellPart = ';';

struct PileNote {
    std::string path;  // empty in the notes of placed piles
    CellPosition cell;
    std::optional<std::string> variable;  // none in the records of older saves
    std::string entries;
};

// "x;y;variable", or "x;y" of an older save.
void ReadPlace(std::string_view place, PileNote& note) {
    note.cell = CellPosition::Parse(place);
    const std::size_t first = place.find(kCellPart);
    const std::size_t second = first == std::string_view::npos ? first : place.find(kCellPart, first + 1);
    if (second != std::string_view::npos) note.variable = std::string(place.substr(second + 1));
}

// The records of a memory (withPath) or of the placed piles.
std::vector<PileNote> ReadNotes(std::string_view text, bool withPath) {
    std::vector<PileNote> notes;
    for (std::string_view record : SplitSkippingEmpty(text, kRecord)) {
        PileNote note;
        if (withPath) {
            const std::size_t bar = record.find(kPart);
            if (bar == std::string_view::npos) continue;
            note.path = std::string(record.substr(0, bar));
            record.remove_prefix(bar + 1);
        }
        const std::size_t bar = record.find(kPart);
        if (bar == std::string_view::npos) continue;
        ReadPlace(record.substr(0, bar), note);
        note.entries = std::string(record.substr(bar + 1));
        notes.push_back(std::move(note));
    }
    return notes;
}

std::string WriteNotes(const std::vector<PileNote>& notes, bool withPath) {
    std::string text;
    for (const PileNote& n : notes) {
        text += kRecord;
        if (withPath) text.append(n.path).append(1, kPart);
        text.append(n.cell.Build());
        if (n.variable) text.append(1, kCellPart).append(*n.variable);
        text.append(1, kPart).append(n.entries);
    }
    return text;
}

// True when the note stands for the pile of `variable` on its cell: its own
// variable, or any pile for a record of an older save.
bool StandsFor(const PileNote& n, std::string_view variable) { return !n.variable || *n.variable == variable; }
// Puts the note in place of the record of the same pile (or of an older
// save's record of its cell), or after the others.
void Keep(std::vector<PileNote>& notes, PileNote note) {
    auto samePlace = [&](const PileNote& n) { return n.path == note.path && n.cell == note.cell; };
    for (PileNote& n : notes)
        if (samePlace(n) && n.variable == note.variable) {
            n = std::move(note);
            return;
        }
    for (PileNote& n : notes)
        if (samePlace(n) && !n.variable) {
            n = std::move(note);
            return;
        }
    notes.push_back(std::move(note));
}

// A map path or variable the memory can hold: none of its separators, nor
// those of the character record it is saved in.
bool MemoryHolds(RecordField field, std::string_view text) { return !FirstUnfitCharacter(field, text); }

}  // namespace

std::optional<std::string> PileLeft(std::string_view remains, std::string_view mapPath, int x, int y,
                                    std::string_view variable) {
    std::optional<std::string> older;
    for (PileNote& n : ReadNotes(remains, true)) {
        if (n.path != mapPath || !(n.cell == CellPosition{x, y}) || !StandsFor(n, variable)) continue;
        if (n.variable) return std::move(n.entries);
        older = std::move(n.entries);
    }
    return older;
}

void NotePlacedPile(std::string& placed, int x, int y, std::string_view variable, std::string_view entries) {
    std::vector<PileNote> notes = ReadNotes(placed, false);
    // The grid holds one pile per cell: the later pile's note replaces the
    // earlier one. A pile the memory could not know again is not noted.
    const PileNote note{{}, {x, y}, std::string(variable), std::string(entries)};
    const auto same = std::find_if(notes.begin(), notes.end(), [&](const PileNote& n) { return n.cell == note.cell; });
    if (!MemoryHolds(RecordField::PileMemoryVariable, variable)) {
        if (same != notes.end()) notes.erase(same);
    } else if (same != notes.end()) {
        *same = note;
    } else {
        notes.push_back(note);
    }
    placed = WriteNotes(notes, false);
}

std::string RemainsAfterLeaving(std::string_view remains, const LevelState& level) {
    if (level.PlacedPiles.empty() || level.CurrentMapPath.empty()) return std::string(remains);
    std::vector<PileNote> notes = ReadNotes(remains, true);
    for (const PileNote& placed : ReadNotes(level.PlacedPiles, false)) {
        const std::string_view now = level.PileGrid.Get(placed.cell.x, placed.cell.y);
        if (now == placed.entries) continue;
        if (!MemoryHolds(RecordField::PileMemoryMapPath, level.CurrentMapPath)) continue;
        Keep(notes, PileNote{level.CurrentMapPath, placed.cell, placed.variable, std::string(now)});
    }
    return WriteNotes(notes, true);
}

}  // namespace mv
