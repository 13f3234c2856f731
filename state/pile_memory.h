#pragma once
// What is left of the ground-item piles the player has taken from (or laid
// things on), kept across visits of their maps and in the saved game, so a
// pile comes back as it was left and an emptied pile stays gone.
//
// The memory is one text: per changed pile "Ä" map path "|" x ";" y ";"
// variable "|" entries, the entries as the pile grid holds them ("ƒ" before
// each; none for an emptied pile). A pile is known by its map, its cell and
// its variable, so a pile the author put in place of another on the same
// cell comes whole. Records of older saves have no variable ("x;y") and stand
// for whatever pile lies on their cell. The piles a map entry placed are
// noted the same way without the map path ("Ä" x ";" y ";" variable "|"
// entries), so that leaving the map keeps only the piles that changed.
#include <optional>
#include <string>
#include <string_view>

namespace mv {

struct LevelState;

// The entries left of the pile of `variable` on (x, y) of the map `mapPath`;
// nothing when that pile never changed.
std::optional<std::string> PileLeft(std::string_view remains, std::string_view mapPath, int x, int y,
                                    std::string_view variable);

// Notes in `placed` that the entry placed the pile of `variable` with
// `entries` on (x, y); a later pile on the same cell replaces the note.
void NotePlacedPile(std::string& placed, int x, int y, std::string_view variable, std::string_view entries);

// The memory with the piles of the map being played as they are now: every
// placed pile whose cell holds something else than was placed is kept, in
// place of an older record of it. A pile whose map path or variable the
// memory cannot hold (rows PileMemoryMapPath and PileMemoryVariable of the
// field table) is not kept: it comes back whole.
std::string RemainsAfterLeaving(std::string_view remains, const LevelState& level);

}  // namespace mv
