#pragma once
// What is left of the ground-item piles the player has taken from (or laid
// things on), kept across visits of their maps and in the saved game, so a
// pile comes back as it was left and an emptied pile stays gone.
//
// The memory is one text: per changed pile "Ä" map key "|" x ";" y ";"
// variable "|" entries, the entries as the pile grid holds them ("ƒ" before
// each; none for an emptied pile). A map is known by the key of its path
// (platform::StoredPathKey), so every spelling of the path that opens the
// map finds its piles. A pile is known by its map, its cell and its
// variable, so a pile the author put in place of another on the same cell
// comes whole. Records of older saves have no variable ("x;y") and stand for
// whatever pile lies on their cell. The piles a map entry placed are noted
// the same way without the map ("Ä" x ";" y ";" variable "|" entries), so
// that leaving the map keeps only the piles that changed.
//
// Several piles may lie on one cell: the cell shows the goods of all of
// them, in the map's order, and each pile's share of what the cell holds is
// told apart when the cell changes (PileShares).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

struct LevelState;

// The entries left of the pile of `variable` on (x, y) of the map whose key
// is `mapKey`; nothing when that pile never changed.
std::optional<std::string> PileLeft(std::string_view remains, std::string_view mapKey, int x, int y,
                                    std::string_view variable);

// Notes in `placed` that the entry placed the pile of `variable` with
// `entries` on (x, y). Piles of other variables on the cell keep their own
// notes; a second pile of the same variable there is noted as one with it.
// A pile whose variable the memory cannot hold is noted without it.
void NotePlacedPile(std::string& placed, int x, int y, std::string_view variable, std::string_view entries);
// True when `placed` notes a pile of `variable` on (x, y).
bool PileNoted(std::string_view placed, int x, int y, std::string_view variable);

// What each pile the entry placed on (x, y) still holds of what the cell
// holds now, in the order they were placed. The goods left are given to the
// piles in turn, each pile taking those that stand in its own order among
// its own placed goods; goods laid on the cell since go to the last pile.
struct PileShare {
    std::optional<std::string> variable;  // none for a pile the memory cannot know
    std::string entries;                  // as the pile grid holds them
};
std::vector<PileShare> PileShares(const LevelState& level, int x, int y);

// The memory with the piles of the map being played as they are now: every
// placed pile whose share of its cell differs from what was placed is kept,
// in place of an older record of it. Every map path in the memory becomes
// its key. A pile whose map path or variable the memory cannot hold (rows
// PileMemoryMapPath and PileMemoryVariable of the field table) is not kept:
// it comes back whole.
std::string RemainsAfterLeaving(std::string_view remains, const LevelState& level);

}  // namespace mv
