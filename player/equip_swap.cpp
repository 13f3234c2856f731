/*
 * Equips, unequips and drops carried equipment pieces, working on the six EquipSlot members of
 * PlayerState through a table of per-slot rules. Each operation parses PlayerEquipment into
 * entries, changes at most one of them, and rebuilds the text, so untouched entries keep their
 * order. Rule finds a table row from a WornSlot, and SlotOfType finds the slot for an EquipType.
 * WearsPiece decides whether a slot holds a real piece that must go back to the carried list, and
 * WornEntry turns that piece into the carried entry. Pictures are not shown here: each outcome
 * carries a SheetChange for the caller to apply.
 */
#include "player/equip_swap.h"

#include <array>

#include "formats/carried_goods.h"
#include "formats/numbers.h"
#include "state/equipment_sheets.h"

namespace mv {

namespace {

// DropCarried puts this before each entry it appends to a pile.
constexpr char kPileEntrySeparator = '\x83';   // "ƒ"
// Separates that appended entry's record from its kind digit.
constexpr char kPileKindSeparator = '\xA7';    // "§"

// One row per worn slot: where the slot lives in PlayerState, what its carried entries are called,
// and what Un-Equip puts back.
struct SlotRule {
    WornSlot id;
    // A pointer to member, so one code path can read and write whichever of the six EquipSlot
    // fields the row names.
    EquipSlot PlayerState::*slot;
    const char* typeWord;        // the entry's type word ("" for the weapon: its class)
    const char* unequipCaption;  // the Un-Equip button
    const char* defaultSheet;    // loaded when an equipped piece names no picture
    // The slot's default piece, given back by Un-Equip.
    const char* defaultName;
    double defaultPower;
    double defaultDurability;
    const char* defaultPicture;
    bool refusalNamesPiece;      // else the refusal names "Nothing"
};

// The rows must stay in the declaration order of WornSlot, because Rule indexes this array by the
// enum's integer value; for example, Shield is row 2 and Helmet is row 3. The shield's empty
// default picture makes UnEquipSlot ask for that sheet to be cleared.
constexpr std::array<SlotRule, 6> kSlots = {{
    {WornSlot::Weapon, &PlayerState::Weapon, "", "(W)eapon", "\\images\\weapons\\defaultweapon.bmp", "Fists", 1, 99,
     "\\images\\weapons\\defaultweapon.bmp", true},
    {WornSlot::Armour, &PlayerState::Armour, "Armour", "(A)rmour", kDefaultBodySheet,
     "Light Clothes", 1, 99, kDefaultBodySheet, true},
    {WornSlot::Shield, &PlayerState::Shield, "Shield", "(S)hield", "\\images\\shields\\defaultshield.bmp", "None", 0,
     0, "", false},
    {WornSlot::Helmet, &PlayerState::Helmet, "Helmet", "(H)elmet", kDefaultHeadSheet, "None", 0, 0,
     kDefaultHeadSheet, false},
    {WornSlot::Boots, &PlayerState::Boots, "Boots", "(B)oots", kDefaultBootsSheet, "Boots", 1, 99,
     kDefaultBootsSheet, true},
    {WornSlot::Gloves, &PlayerState::Gloves, "Gloves", "(G)loves", kDefaultGlovesSheet, "None", 0,
     0, kDefaultGlovesSheet, false},
}};

const SlotRule& Rule(WornSlot id) { return kSlots[static_cast<std::size_t>(id)]; }

// Maps a piece's type to the slot it fills, and all three weapon classes share the weapon slot.
// The nullopt after the switch is reached only by a value outside the listed enumerators.
std::optional<WornSlot> SlotOfType(EquipType type) {
    switch (type) {
        case EquipType::Fists:
        case EquipType::Sword:
        case EquipType::Bow: return WornSlot::Weapon;
        case EquipType::Armour: return WornSlot::Armour;
        case EquipType::Shield: return WornSlot::Shield;
        case EquipType::Helmet: return WornSlot::Helmet;
        case EquipType::Gloves: return WornSlot::Gloves;
        case EquipType::Boots: return WornSlot::Boots;
    }
    return std::nullopt;
}

// A slot holds its default piece, or nothing, while its name is the
// default's or empty; every other piece is worn and goes back to the
// carried equipment when it comes off, whatever its power.
bool WearsPiece(const PlayerState& p, WornSlot id) {
    const SlotRule& rule = Rule(id);
    const std::string name = (p.*rule.slot).Name.asText();
    // Example: a boots slot named "Boots" or "" counts as not worn and cannot be unequipped, while
    // "Iron Boots" is worn.
    return !name.empty() && name != rule.defaultName;
}

// Equip: the refusal for a piece of `type`, if any.
std::optional<std::string> Refusal(const PlayerState& p, EquipType type, EquipPlace place) {
    // A bow and a shield exclude each other. In a battle, the bow refusal tells the player to wait
    // for the end of the fight instead of asking for an Un-Equip.
    if (type == EquipType::Bow && WearsPiece(p, WornSlot::Shield)) {
        if (place == EquipPlace::Battle)
            return "You have a shield equiped and cannot equip a bow class weapon till after the fight!";
        return "You must Un-Equip your " + p.Shield.Name.asText() + " before you can use a two-handed weapon!";
    }
    // The shield check reads the weapon class flags, not the weapon's name.
    if (type == EquipType::Shield && WornWeaponClass(p) == "Bow")
        return "You must Un-Equip your " + p.Weapon.Name.asText() + " in order to use this shield!";
    return std::nullopt;
}

// The worn piece as a carried entry of kind 1.
InventoryEquipEntry WornEntry(const PlayerState& p, WornSlot id) {
    const SlotRule& rule = Rule(id);
    const EquipSlot& s = p.*rule.slot;
    // The weapon's rule row has no type word, so its type word is the current class read from the
    // flags.
    const std::string type = id == WornSlot::Weapon ? WornWeaponClass(p) : rule.typeWord;
    InventoryEquipEntry e;
    // The record reads type:name:power:durability/bonuses/picture, the layout that EquipCarried
    // reads back when the entry is equipped again.
    e.record = type + ":" + s.Name.asText() + ":" + s.Power.asText() + ":" + s.Durability.asText() + "/" +
               s.Bonuses + "/" + s.PicturePath.asText();
    e.maxDurability = s.MaxDurability.asText();
    e.kind = "1";
    return e;
}

// For a weapon type, exactly one of the three flags ends up set, so WornWeaponClass reads back the
// same class.
void SetWeaponClass(PlayerState& p, EquipType type) {
    p.WeaponIsFists = type == EquipType::Fists;
    p.WeaponIsSword = type == EquipType::Sword;
    p.WeaponIsBow = type == EquipType::Bow;
}

}  // namespace

// The flags are checked in a fixed order, so if several were set, Fists would win over Sword and
// Sword over Bow.
std::string WornWeaponClass(const PlayerState& p) {
    if (p.WeaponIsFists) return "Fists";
    if (p.WeaponIsSword) return "Sword";
    if (p.WeaponIsBow) return "Bow";
    return "Fists";
}

EquipOutcome EquipCarried(PlayerState& p, std::string_view selectedLine, EquipPlace place) {
    EquipOutcome out;
    // Entries are copied into kept in the order they are met. The replaced worn piece is pushed at
    // the selected entry's position, so it takes that entry's place in the rebuilt list.
    std::vector<InventoryEquipEntry> kept;
    bool done = false;
    for (const InventoryEquipEntry& entry : ParsePlayerEquipment(p.PlayerEquipment)) {
        // Every non-equipment entry in the list counts one notice, even one that comes after the
        // piece has been equipped.
        if (!entry.isEquipment()) {
            ++out.cannotEquipNotices;
            kept.push_back(entry);
            continue;
        }
        // done makes only the first matching line act; any later duplicate stays carried.
        if (done || entry.ListText() != selectedLine) {
            kept.push_back(entry);
            continue;
        }
        const EquipRecord record = entry.equip();
        const std::optional<EquipType> type = record.equipType();
        if (place == EquipPlace::Battle && (!type || !IsWeaponClass(*type))) {
            // The battle changes weapons only; anything else stays carried.
            kept.push_back(entry);
            continue;
        }
        if (!type) {
            // A piece of no known type stays carried.
            ++out.cannotEquipNotices;
            kept.push_back(entry);
            // Setting done stops a later duplicate line from being tried after this notice.
            done = true;
            continue;
        }
        // Returning here leaves PlayerEquipment and the slots untouched, since neither has been
        // written yet.
        if (std::optional<std::string> refusal = Refusal(p, *type, place)) {
            out.refusal = std::move(refusal);
            out.sheet.reset();
            return out;
        }
        const WornSlot id = *SlotOfType(*type);
        // A piece whose picture cannot be loaded is not worn: the game could
        // not load a save of it back.
        const std::string sheet = record.picture.empty() ? Rule(id).defaultSheet : record.picture;
        // An empty picture field falls back to the slot's default sheet for this check, while the
        // slot's PicturePath below is still stored empty.
        if (!LoadProgramPicture(sheet)) {
            out.refusal = MissingPictureNotice(sheet);
            out.sheet.reset();
            return out;
        }
        // This must run before the slot is overwritten, because WornEntry reads the old piece and,
        // for a weapon, the old class flags.
        if (WearsPiece(p, id)) kept.push_back(WornEntry(p, id));

        EquipSlot& slot = p.*Rule(id).slot;
        slot.Name = GameValue::Text(record.name);
        slot.Power = GameValue::Number(NumberOf(record.power));
        slot.Durability = GameValue::Number(NumberOf(record.durability));
        slot.MaxDurability = GameValue::Number(NumberOf(entry.maxDurability));
        // Bonuses come from the second '/'-separated piece of the carried record, the same field
        // that WornEntry writes back.
        slot.Bonuses = std::string(PieceAt(entry.record, '/', 1));
        slot.PicturePath = GameValue::Text(record.picture);
        if (id == WornSlot::Weapon) SetWeaponClass(p, *type);
        out.sheet = SheetChange{id, sheet};
        done = true;
    }
    // Reached only when no refusal has ended the loop.
    p.PlayerEquipment = BuildPlayerEquipment(kept);
    return out;
}

UnEquipOutcome UnEquipSlot(PlayerState& p, std::string_view article) {
    UnEquipOutcome out;
    const SlotRule* rule = nullptr;
    // The captions all differ, so at most one row matches; an unknown caption returns an empty
    // outcome.
    for (const SlotRule& r : kSlots)
        if (article == r.unequipCaption) rule = &r;
    if (rule == nullptr) return out;

    EquipSlot& slot = p.*rule->slot;
    if (!WearsPiece(p, rule->id)) {
        // The weapon, armour and boots refusals name the default they hold, for example "You
        // cannot Un-Equip Fists!", while the shield, helmet and gloves refusals say "Nothing".
        out.refusal = "You cannot Un-Equip " + (rule->refusalNamesPiece ? slot.Name.asText() : "Nothing") + "!";
        return out;
    }
    // Built before the reset below, because the entry needs the worn piece's fields and, for a
    // weapon, the class flags still set to the old class.
    const InventoryEquipEntry entry = WornEntry(p, rule->id);
    slot.Name = GameValue::Text(rule->defaultName);
    slot.Power = GameValue::Number(rule->defaultPower);
    slot.Durability = GameValue::Number(rule->defaultDurability);
    // MaxDurability is also reset to the default durability, for example 99 for Fists and 0 for an
    // empty shield slot.
    slot.MaxDurability = GameValue::Number(rule->defaultDurability);
    slot.Bonuses.clear();
    slot.PicturePath = GameValue::Text(rule->defaultPicture);
    if (rule->id == WornSlot::Weapon) SetWeaponClass(p, EquipType::Fists);
    out.sheet = SheetChange{rule->id, rule->defaultPicture};
    // Unlike Equip, which puts the replaced piece where the selected entry was, Un-Equip appends
    // the piece to the end of the carried list.
    p.PlayerEquipment += kCarriedEquipmentSeparator + entry.Build();
    return out;
}

void DropCarried(PlayerState& p, std::string& pile, std::string_view selectedLine) {
    std::vector<InventoryEquipEntry> kept;
    bool dropped = false;
    for (const InventoryEquipEntry& entry : ParsePlayerEquipment(p.PlayerEquipment)) {
        // Only the first equipment entry with the selected line leaves the list. Non-equipment
        // entries are never compared and stay carried.
        if (!dropped && entry.isEquipment() && entry.ListText() == selectedLine) {
            // Only the caller's pile string changes here; the caller must store it back into the
            // grid.
            pile += kPileEntrySeparator + entry.Build() + kPileKindSeparator + "1";
            dropped = true;
            continue;
        }
        kept.push_back(entry);
    }
    p.PlayerEquipment = BuildPlayerEquipment(kept);
}

std::vector<std::string> BonusQualityLines(std::string_view bonusList) {
    std::vector<std::string> lines;
    // Bonus entries are separated by '|', and empty pieces are skipped.
    for (std::string_view piece : SplitSkippingEmpty(bonusList, '|')) {
        const BonusEntry bonus = BonusEntry::Parse(piece);
        std::string line = bonus.name + ": ";
        // A known kind gives a sign from the kind's direction, followed by the amount and the stat
        // name, as in "Might: +2 Strength". An unknown kind repeats the raw entry after the name.
        if (const std::optional<BonusKind> kind = bonus.bonusKind()) {
            line += BonusKindDirection(*kind) > 0 ? "+" : "-";
            line += bonus.amount;
            line += ' ';
            line += BonusStatName(BonusKindStat(*kind));
        } else {
            line += piece;
        }
        lines.push_back(std::move(line));
    }
    // A list that is empty, or holds only separators, yields the single line "None".
    if (lines.empty()) lines.emplace_back("None");
    return lines;
}

}  // namespace mv
