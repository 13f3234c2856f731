#include "world/ground_items.h"

#include "formats/carried_goods.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

constexpr char kPileEntry = '\x83';   // "ƒ"
constexpr char kEntryKind = '\xA7';   // "§"

// The same line as the inventory's: the record ends at the last "#", so a
// "#" in a name, a bonus or a picture stays in the record.
std::string EquipmentLine(std::string_view data) { return InventoryEquipEntry::Parse(data).ListText(); }

std::string ItemLine(std::string_view data) { return CarriedItemListText(ItemRecord::Parse(data)); }

}  // namespace

std::string PileEntryLine(std::string_view entry) {
    const std::string_view data = PieceAt(entry, kEntryKind, 0);
    const std::string_view kind = PieceAt(entry, kEntryKind, 1);
    if (kind == "1") return EquipmentLine(data);
    if (kind == "2") return ItemLine(data);
    return {};
}

std::vector<std::string> PileLines(std::string_view pile) {
    std::vector<std::string> lines;
    for (std::string_view entry : SplitSkippingEmpty(pile, kPileEntry)) {
        const std::string_view kind = PieceAt(entry, kEntryKind, 1);
        if (kind == "1" || kind == "2") lines.push_back(PileEntryLine(entry));
    }
    return lines;
}

bool PileShowsIcon(std::string_view pile) {
    for (std::string_view entry : SplitSkippingEmpty(pile, kPileEntry)) {
        const std::string_view kind = PieceAt(entry, kEntryKind, 1);
        if (kind == "1" || kind == "2") return true;
    }
    return false;
}

}  // namespace mv
