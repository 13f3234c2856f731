/*
 * Maps each ContentListKind to its string in the program-wide lists and in the current-file
 * record. Items, and any value the switch does not name, fall through to the item member;
 * Content() is one function-local static.
 */
#include "creators/content_lists.h"

namespace mv {

std::string& ContentLists::of(ContentListKind kind) {
    switch (kind) {
        case ContentListKind::Equipment: return EquipList;
        case ContentListKind::Skills: return SkillList;
        case ContentListKind::Enemies: return EnemyList;
        case ContentListKind::Items: break;
    }
    return ItemList;
}

ContentLists& Content() {
    static ContentLists lists;
    return lists;
}

std::string& CurrentListFiles::of(ContentListKind kind) {
    switch (kind) {
        case ContentListKind::Equipment: return LEquipPath;
        case ContentListKind::Skills: return LSkillPath;
        case ContentListKind::Enemies: return LEnPath;
        case ContentListKind::Items: break;
    }
    return LItemPath;
}

const std::string& CurrentListFiles::of(ContentListKind kind) const {
    // Reuses the non-const mapping, so both overloads always agree on which member a kind names.
    return const_cast<CurrentListFiles*>(this)->of(kind);
}

}  // namespace mv
