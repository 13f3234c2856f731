/*
 * Reads and writes what the player carries: equipment entries that wrap an equipment record with
 * its maximum durability and kind digit, "/"-prefixed item records, and learned skills. Each Find
 * function rebuilds the list line of every entry in turn and returns the first exact match, so a
 * shown line is found again only if it was built by the same function used here.
 */
#include "formats/carried_goods.h"

#include "formats/numbers.h"

namespace mv {

InventoryEquipEntry InventoryEquipEntry::FromListRecord(std::string_view equipRecord) {
    InventoryEquipEntry e;
    e.record = std::string(equipRecord);
    // The maximum is field 3 of the part before the first '/', the same field ListText shows as
    // current durability, so a piece fresh from a list shows as (20/20).
    e.maxDurability = std::string(PieceAt(PieceAt(equipRecord, '/', 0), ':', 3));
    return e;
}

// The kind must be whole-number text equal to 1; an empty kind, which Parse leaves when there is
// no '^', is not equipment.
bool InventoryEquipEntry::isEquipment() const { return IsWholeNumberText(kind) && NumberOf(kind) == 1; }

std::string InventoryEquipEntry::ListText() const {
    const std::string_view head = PieceAt(record, '/', 0);
    // Piece 1 of the head comes first, then '-' and piece 0, then piece 3 as current durability
    // over the stored maximum.
    std::string line(PieceAt(head, ':', 1));
    line += '-';
    line += PieceAt(head, ':', 0);
    line += " (";
    line += PieceAt(head, ':', 3);
    line += '/';
    line += maxDurability;
    line += ')';
    return line;
}

InventoryEquipEntry InventoryEquipEntry::Parse(std::string_view text) {
    InventoryEquipEntry e;
    std::string_view body = text;
    // Splitting at the last '^', then at the last '#' before it, leaves any earlier '^' or '#'
    // inside the record.
    const std::size_t caret = text.rfind('^');
    if (caret != std::string_view::npos) {
        body = text.substr(0, caret);
        e.kind = std::string(text.substr(caret + 1));
    } else {
        e.kind.clear();
    }
    const std::size_t hash = body.rfind('#');
    if (hash != std::string_view::npos) {
        e.record = std::string(body.substr(0, hash));
        e.maxDurability = std::string(body.substr(hash + 1));
    } else {
        e.record = std::string(body);
        // With no '#', hasMaxDurability is cleared so Build writes no "#" part back.
        e.hasMaxDurability = false;
    }
    return e;
}

std::string InventoryEquipEntry::Build() const {
    std::string out = record;
    if (hasMaxDurability) {
        out += '#';
        out += maxDurability;
    }
    // The '^' is written even when kind is empty.
    out += '^';
    out += kind;
    return out;
}

std::vector<InventoryEquipEntry> ParsePlayerEquipment(std::string_view text) {
    return ParseLeadingList<InventoryEquipEntry>(text, kCarriedEquipmentSeparator);
}

std::string BuildPlayerEquipment(const std::vector<InventoryEquipEntry>& entries) {
    return BuildLeadingList(entries, kCarriedEquipmentSeparator);
}

std::optional<std::size_t> FindCarriedEquipment(const std::vector<InventoryEquipEntry>& entries,
                                                std::string_view line) {
    // Only kind-1 entries can match, so a skill stored with kind "2" is never found by its line.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].isEquipment() && entries[i].ListText() == line) return i;
    return std::nullopt;
}

std::vector<ItemRecord> ParsePlayerItems(std::string_view text) {
    return ParseLeadingList<ItemRecord>(text, kCarriedItemSeparator);
}

std::string BuildPlayerItems(const std::vector<ItemRecord>& items) {
    return BuildLeadingList(items, kCarriedItemSeparator);
}

std::string CarriedItemListText(const ItemRecord& item) { return item.name + "(" + item.uses + ")"; }

std::optional<std::size_t> FindCarriedItem(const std::vector<ItemRecord>& items, std::string_view line) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (CarriedItemListText(items[i]) == line) return i;
    return std::nullopt;
}

std::optional<std::size_t> FindLearnedSkill(const std::vector<SkillRecord>& skills, std::string_view line) {
    // Compares each skill's SkillKey with the line; the first match wins, as with items.
    for (std::size_t i = 0; i < skills.size(); ++i)
        if (SkillKey(skills[i]) == line) return i;
    return std::nullopt;
}

}  // namespace mv
