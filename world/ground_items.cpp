#include "world/ground_items.h"

#include "formats/separated_fields.h"

namespace mv {

namespace {

constexpr char kPileEntry = '\x83';   // "ƒ"
constexpr char kEntryKind = '\xA7';   // "§"
constexpr char kItemField = '\xD6';   // "Ö"

std::string EquipmentLine(std::string_view data) {
    const std::string_view withDurability = PieceAt(data, '^', 0);
    const std::string_view current = PieceAt(withDurability, '#', 1);
    const std::string_view record = PieceAt(withDurability, '#', 0);
    const std::string_view head = PieceAt(record, '/', 0);
    const std::string_view type = PieceAt(head, ':', 0);
    const std::string_view name = PieceAt(head, ':', 1);
    const std::string_view durability = PieceAt(head, ':', 3);
    std::string line;
    line.append(name).append("-").append(type).append(" (").append(durability).append("/").append(current).append(")");
    return line;
}

std::string ItemLine(std::string_view data) {
    std::string line;
    line.append(PieceAt(data, kItemField, 0)).append("(").append(PieceAt(data, kItemField, 1)).append(")");
    return line;
}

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
