#include "state/pile_memory.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "formats/field_rules.h"
#include "formats/level_objects.h"
#include "formats/separated_fields.h"
#include "platform/system/stored_path.h"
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

// Every map path of the notes as its key, each path looked up once. A key
// the memory cannot hold leaves the path as it was: no map's key finds it.
void KeyPaths(std::vector<PileNote>& notes) {
    std::map<std::string, std::string, std::less<>> keys;
    for (PileNote& n : notes) {
        auto it = keys.find(n.path);
        if (it == keys.end()) {
            std::string key = platform::StoredPathKey(n.path);
            if (!MemoryHolds(RecordField::PileMemoryMapPath, key)) key = n.path;
            it = keys.emplace(n.path, std::move(key)).first;
        }
        n.path = it->second;
    }
}

std::vector<PileShare> SharesOf(const std::vector<const PileNote*>& placed, std::string_view now) {
    const std::vector<std::string_view> left = SplitSkippingEmpty(now, kPileEntrySeparator);
    std::size_t next = 0;
    std::vector<PileShare> shares;
    for (const PileNote* p : placed) {
        PileShare share{p->variable, {}};
        for (std::string_view entry : SplitSkippingEmpty(p->entries, kPileEntrySeparator)) {
            if (next == left.size() || left[next] != entry) continue;  // taken
            share.entries.append(1, kPileEntrySeparator).append(entry);
            ++next;
        }
        shares.push_back(std::move(share));
    }
    for (; next < left.size() && !shares.empty(); ++next)
        shares.back().entries.append(1, kPileEntrySeparator).append(left[next]);
    return shares;
}

std::vector<const PileNote*> NotesOfCell(const std::vector<PileNote>& notes, const CellPosition& cell) {
    std::vector<const PileNote*> out;
    for (const PileNote& n : notes)
        if (n.cell == cell) out.push_back(&n);
    return out;
}

}  // namespace

std::optional<std::string> PileLeft(std::string_view remains, std::string_view mapKey, int x, int y,
                                    std::string_view variable) {
    std::optional<std::string> older;
    for (PileNote& n : ReadNotes(remains, true)) {
        if (n.path != mapKey || !(n.cell == CellPosition{x, y}) || !StandsFor(n, variable)) continue;
        if (n.variable) return std::move(n.entries);
        older = std::move(n.entries);
    }
    return older;
}

void NotePlacedPile(std::string& placed, int x, int y, std::string_view variable, std::string_view entries) {
    // A pile the memory could not know again is noted without its variable:
    // it takes its share of the cell, but is not kept.
    std::optional<std::string> known;
    if (MemoryHolds(RecordField::PileMemoryVariable, variable)) known = std::string(variable);
    std::vector<PileNote> notes = ReadNotes(placed, false);
    const CellPosition cell{x, y};
    const auto same = std::find_if(notes.begin(), notes.end(),
                                   [&](const PileNote& n) { return n.cell == cell && n.variable == known; });
    if (same != notes.end())
        same->entries.append(entries);
    else
        notes.push_back(PileNote{{}, cell, std::move(known), std::string(entries)});
    placed = WriteNotes(notes, false);
}

bool PileNoted(std::string_view placed, int x, int y, std::string_view variable) {
    for (const PileNote& n : ReadNotes(placed, false))
        if (n.cell == CellPosition{x, y} && n.variable == variable) return true;
    return false;
}

std::vector<PileShare> PileShares(const LevelState& level, int x, int y) {
    const std::vector<PileNote> notes = ReadNotes(level.PlacedPiles, false);
    return SharesOf(NotesOfCell(notes, {x, y}), level.PileGrid.Get(x, y));
}

std::string RemainsAfterLeaving(std::string_view remains, const LevelState& level) {
    std::vector<PileNote> notes = ReadNotes(remains, true);
    KeyPaths(notes);
    const std::string mapKey = platform::StoredPathKey(level.CurrentMapPath);
    if (!level.PlacedPiles.empty() && !mapKey.empty() && MemoryHolds(RecordField::PileMemoryMapPath, mapKey)) {
        const std::vector<PileNote> placed = ReadNotes(level.PlacedPiles, false);
        std::vector<CellPosition> cells;
        for (const PileNote& p : placed)
            if (std::find(cells.begin(), cells.end(), p.cell) == cells.end()) cells.push_back(p.cell);
        for (const CellPosition& cell : cells) {
            const std::vector<const PileNote*> piles = NotesOfCell(placed, cell);
            const std::vector<PileShare> shares = SharesOf(piles, level.PileGrid.Get(cell.x, cell.y));
            for (std::size_t i = 0; i < piles.size(); ++i) {
                if (!piles[i]->variable || shares[i].entries == piles[i]->entries) continue;
                Keep(notes, PileNote{mapKey, cell, piles[i]->variable, shares[i].entries});
            }
        }
    }
    return WriteNotes(notes, true);
}

}  // namespace mv
