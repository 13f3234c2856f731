#pragma once
// The four content lists while Morvane runs (ContentLists) and the files
// they were read from (the creators window's current files).
#include <string>

#include "formats/content_list_file.h"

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
};

}  // namespace mv
