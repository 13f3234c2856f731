#pragma once
// The four content lists while Morvane runs (ContentLists) and the files
// they were read from (the creators window's current files).
#include <array>
#include <cstddef>
#include <string>

#include "formats/content_list_file.h"
#include "state/held_file.h"

namespace mv {

// The list texts: every record preceded by its list's separator. Empty until
// the first read; the creators, the level editor and the event editor all
// work on these texts.
struct ContentLists {
    std::string EquipList;
    std::string SkillList;
    std::string EnemyList;
    std::string ItemList;

    std::string& of(ContentListKind kind);
};

// The program-wide lists.
ContentLists& Content();

// The current file of each list, relative to the program folder ("\config\...").
// Empty means the kind's default file.
struct CurrentListFiles {
    std::string LEquipPath;
    std::string LSkillPath;
    std::string LEnPath;
    std::string LItemPath;

    std::string& of(ContentListKind kind);
    const std::string& of(ContentListKind kind) const;

    // Per kind, the notice of a current file that is there but was not read
    // whole, empty when it was: such a file is kept as it is, never written
    // over by a change of a list that is not its own.
    std::array<std::string, 4> kept;
    std::string& keptOf(ContentListKind kind) { return kept[static_cast<std::size_t>(kind)]; }
    const std::string& keptOf(ContentListKind kind) const { return kept[static_cast<std::size_t>(kind)]; }

    // Per kind, the current file as the list was read from it or last
    // written to it: a change of the list is written over nothing newer
    // unasked.
    std::array<HeldFile, 4> held;
    HeldFile& heldOf(ContentListKind kind) { return held[static_cast<std::size_t>(kind)]; }
    const HeldFile& heldOf(ContentListKind kind) const { return held[static_cast<std::size_t>(kind)]; }
};

}  // namespace mv
