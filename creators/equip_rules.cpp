/*
 * Turns the equipment creator's boxes and the bonus editor's input into list text. FinishEquip
 * checks name, power and durability for separators and builds an EquipRecord. PutRecord then
 * places the record by key, and a nullopt from it becomes the duplicate notice. FinishBonus and
 * RemoveBonus parse the held bonus list, change it and build it again. IsNumericText is the bonus
 * amount test.
 */
#include "creators/equip_rules.h"

#include <cctype>
#include <tuple>

#include "creators/list_editing.h"
#include "formats/content_list_file.h"
#include "formats/equipment_record.h"
#include "formats/numbers.h"

namespace mv {

namespace {

EquipDone StoreEquip(const EquipBoxes& boxes, bool editing, std::string_view editedKey, std::string_view equipList) {
    EquipDone done;
    // The labels are the ones the notices name. The checks run in this order and stop at the first
    // refusal.
    const std::tuple<const char*, const std::string*, RecordField> typed[] = {
        {"Name:", &boxes.name, RecordField::EquipmentName},
        {"Strength:", &boxes.power, RecordField::EquipmentPower},
        {"Durability:", &boxes.durability, RecordField::EquipmentDurability}};
    for (const auto& [label, text, field] : typed) {
        done.refusal = SeparatorRefusal(label, *text, field);
        if (!done.refusal.empty()) return done;
    }
    EquipRecord record;
    record.type = boxes.type;
    record.name = boxes.name;
    record.power = boxes.power;
    record.durability = boxes.durability;
    // The held bonus text is parsed into entries here and written back by Build.
    record.bonuses = ParseBonusList(boxes.bonuses);
    record.picture = boxes.picture;
    std::optional<std::string> list =
        PutRecord(ContentListKind::Equipment, equipList, EquipKey(record), record.Build(), editing, editedKey);
    if (!list) done.refusal = "You already have something named that!";
    else done.list = std::move(*list);
    return done;
}

}  // namespace

EquipDone FinishEquip(const EquipBoxes& boxes, bool editing, std::string_view editedKey, std::string_view equipList) {
    return KeepListWhenRefused(StoreEquip(boxes, editing, editedKey, equipList), equipList);
}

std::string EquipUndoRefusal(std::string_view equipList, std::string_view removedRecord) {
    const std::string key = ListEntryOf(ContentListKind::Equipment, removedRecord);
    // The clash is by key: the removed record's key is looked up in the current list.
    return FindListRecord(ContentListKind::Equipment, equipList, key) ? kEquipUndoRefused : "";
}

std::string EquipPictureRefusal(int width, int height) {
    // Only exactly 144 by 192 passes; a larger sheet is refused too.
    if (width == kEquipSheetWidth && height == kEquipSheetHeight) return {};
    return "You must choose a valid picture file for that equipment type, for more information on correct sizes "
           "refer to the Rules and Limitations";
}

bool IsNumericText(std::string_view text) {
    std::size_t i = 0;
    // Only spaces and tabs count as blanks, and an index past the end is never blank.
    auto blank = [&](std::size_t k) { return k < text.size() && (text[k] == ' ' || text[k] == '\t'); };
    while (blank(i)) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A second point ends the scan, so "1.2.3" stops at the second dot and then fails the end
        // test.
        if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
        else if (c == '.' && !point) point = true;
        else break;
    }
    while (blank(i)) ++i;
    // For example, " -4.5 " has the right shape, while "." alone fails for want of a digit.
    // IsAcceptedNumberText still has the final say on the text.
    return digit && i == text.size() && IsAcceptedNumberText(text);
}

BonusDone FinishBonus(std::string_view name, int kind, std::string_view amount, bool editing,
                      std::string_view editedName, std::string_view bonuses) {
    // The bonuses start as given, so every refusal returns the list unchanged.
    BonusDone done{{}, std::string(bonuses)};
    if (name.empty() || !IsNumericText(amount)) {
        done.refusal = "You forgot to enter all info required!";
        return done;
    }
    if (!InputChecker(name)) {
        done.refusal = "You can't use ':' or '|' symbols!";
        return done;
    }
    done.refusal = SeparatorRefusal("Name:", name, RecordField::BonusName);
    if (done.refusal.empty()) done.refusal = SeparatorRefusal("Amount Changed:", amount, RecordField::BonusAmount);
    if (!done.refusal.empty()) return done;

    // The kind is stored as its decimal text.
    const BonusEntry entry{std::string(name), std::to_string(kind), std::string(amount)};
    std::vector<BonusEntry> list = ParseBonusList(bonuses);
    if (editing) {
        // Editing replaces each entry named editedName; no duplicate-name check runs on this path.
        for (BonusEntry& e : list)
            if (e.name == editedName) e = entry;
    } else {
        // A new bonus is refused when its exact name is already present; otherwise it goes to the
        // end of the list.
        for (const BonusEntry& e : list) {
            if (e.name == name) {
                done.refusal = "You already have a bonus with that name!";
                return done;
            }
        }
        list.push_back(entry);
    }
    done.bonuses = BuildBonusList(list);
    return done;
}

std::string RemoveBonus(std::string_view bonuses, std::string_view name) {
    std::vector<BonusEntry> kept;
    // The comparison is exact: every entry of that name goes, and the rest keep their order.
    for (const BonusEntry& e : ParseBonusList(bonuses))
        if (e.name != name) kept.push_back(e);
    return BuildBonusList(kept);
}

}  // namespace mv
