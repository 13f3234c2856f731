#include "state/pile_memory.h"

#include <vector>

#include "formats/level_objects.h"
#include "formats/separated_fields.h"
#include "state/game_state.h"

namespace mv {

namespace {

constexpr char kRecord = kPileListSeparator;  // "Ä"
constexpr char kPart = '|';

struct PileNote {
    std::string path;  // empty in the notes of placed piles
    CellPosition cell;
    std::string entries;
};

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
        note.cell = CellPosition::Parse(record.substr(0, bar));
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
        text.append(n.cell.Build()).append(1, kPart).append(n.entries);
    }
    return text;
}

// Puts the note in place of one for the same pile, or after the others.
void Keep(std::vector<PileNote>& notes, PileNote note) {
    for (PileNote& n : notes)
        if (n.path == note.path && n.cell == note.cell) {
            n.entries = std::move(note.entries);
            return;
        }
    notes.push_back(std::move(note));
}

}  // namespace

std::optional<std::string> PileLeft(std::string_view remains, std::string_view mapPath, int x, int y) {
    for (PileNote& n : ReadNotes(remains, true))
        if (n.path == mapPath && n.cell == CellPosition{x, y}) return std::move(n.entries);
    return std::nullopt;
}

void NotePlacedPile(std::string& placed, int x, int y, std::string_view entries) {
    std::vector<PileNote> notes = ReadNotes(placed, false);
    Keep(notes, PileNote{{}, {x, y}, std::string(entries)});
    placed = WriteNotes(notes, false);
}

std::string RemainsAfterLeaving(std::string_view remains, const LevelState& level) {
    if (level.PlacedPiles.empty() || level.CurrentMapPath.empty()) return std::string(remains);
    std::vector<PileNote> notes = ReadNotes(remains, true);
    for (const PileNote& placed : ReadNotes(level.PlacedPiles, false)) {
        const std::string_view now = level.PileGrid.Get(placed.cell.x, placed.cell.y);
        if (now == placed.entries) continue;
        Keep(notes, PileNote{level.CurrentMapPath, placed.cell, std::string(now)});
    }
    return WriteNotes(notes, true);
}

}  // namespace mv
