/*
 * Defines the starter equipment, skills, items and enemies as text-field records. It writes them
 * as the four default list files plus one saved event file per item. Helper constructors turn
 * numbers into decimal strings and flags into "1" or "0". Build fills the lists once, and
 * StarterContent keeps that single copy for lookups by name. Enemy skills are copied from the
 * skill list by index, so Build must fill skills before enemies.
 */
#include "tools/assetgen/content_lists.h"

#include "formats/content_list_file.h"
#include "formats/saved_event_file.h"
#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/enemy_pictures.h"
#include "tools/assetgen/event_builder.h"

namespace mv::assetgen {

namespace {

// Power and durability become decimal text, as every numeric field in these records is text; a
// negative value would keep its minus sign.
EquipRecord Equip(const char* type, const char* name, int power, int durability, std::vector<BonusEntry> bonuses,
                  const char* picture) {
    return {type, name, std::to_string(power), std::to_string(durability), std::move(bonuses), picture};
}

// Amounts are positive throughout Build, and the direction comes from the kind, as with
// DecreaseSpeed and 2 for Plate Armour's Bulk.
BonusEntry Bonus(const char* name, BonusKind kind, int amount) {
    return {name, BonusKindField(kind), std::to_string(amount)};
}

SkillRecord Skill(const char* name, int cost, int level, SkillKind kind, int amount) {
    return {name, std::to_string(cost), std::to_string(level), std::string(SkillKindWord(kind)),
            std::to_string(amount)};
}

// Requirements pass through unchanged as name and value pairs, such as "&ElderBlessing" with "1";
// canDrop and inBattle become "1" or "0".
ItemRecord Item(const char* name, int uses, std::vector<RequirementEntry> requirements, const char* event,
                bool canDrop, bool inBattle) {
    return {name, std::to_string(uses), std::move(requirements), event, canDrop ? "1" : "0", inBattle ? "1" : "0"};
}

// Enemy stats in the creator's field order.
struct EnemyStats {
    // Build fills this struct by position in braces, so reordering or inserting a field shifts
    // every later value in all seven enemies without a compile error while the types still fit.
    const char* name;
    EnemyClass enemyClass;
    int hp, sp;
    // Stored by its underlying integer value through static_cast, not by a word as enemyClass is.
    EnemyWeapon weapon;
    int weaponPower, attack, defence, speed, agility, experience, gold, spellPower, armour;
    int hpPotions, mpPotions, hpPotionPower, mpPotionPower;
    const char* picture;
    bool canFlee;
};

EnemyRecord Enemy(const EnemyStats& s, std::vector<SkillRecord> skills, std::vector<ArticleEntry> rewards) {
    auto n = [](int v) { return std::to_string(v); };
    EnemyRecord e;
    e.name = s.name;
    e.enemyClass = std::string(EnemyClassWord(s.enemyClass));
    e.hitPoints = n(s.hp);
    e.skillPoints = n(s.sp);
    e.weaponClass = n(static_cast<int>(s.weapon));
    e.weaponPower = n(s.weaponPower);
    e.attack = n(s.attack);
    e.defence = n(s.defence);
    e.speed = n(s.speed);
    e.agility = n(s.agility);
    e.experience = n(s.experience);
    e.gold = n(s.gold);
    e.spellPower = n(s.spellPower);
    e.armour = n(s.armour);
    e.hpPotions = n(s.hpPotions);
    e.mpPotions = n(s.mpPotions);
    e.hpPotionPower = n(s.hpPotionPower);
    e.mpPotionPower = n(s.mpPotionPower);
    e.setPicturePath(s.picture);
    e.canFlee = s.canFlee ? "1" : "0";
    e.skills = std::move(skills);
    e.rewards = std::move(rewards);
    return e;
}

// The article kind is derived from the display key itself, so the string that names the reward
// also decides its kind; each equipment reward here is written as the name, a hyphen and the type
// from the equipment list, as "Long Sword-Sword".
ArticleEntry Reward(const std::string& display, int chance) {
    return {display, std::to_string(chance), ArticleKindField(ArticleKindOfDisplayKey(display))};
}

ContentLists Build() {
    using BK = BonusKind;
    ContentLists c;
    c.equipment = {
        Equip("Sword", "Rusty Dagger", 2, 20, {}, paths::kDagger),
        Equip("Sword", "Short Sword", 4, 50, {}, paths::kShortSword),
        Equip("Sword", "Long Sword", 7, 80, {Bonus("Keen Edge", BK::IncreaseStrength, 1)}, paths::kLongSword),
        Equip("Sword", "Battle Axe", 9, 70, {Bonus("Heavy", BK::DecreaseSpeed, 1)}, paths::kBattleAxe),
        Equip("Sword", "Oak Staff", 3, 60, {Bonus("Calm", BK::IncreaseDefence, 1)}, paths::kOakStaff),
        Equip("Bow", "Hunting Crossbow", 5, 60, {Bonus("Steady Aim", BK::IncreaseAgility, 1)},
              paths::kHuntingCrossbow),
        Equip("Armour", "Padded Vest", 2, 20, {}, paths::kPaddedVest),
        Equip("Armour", "Leather Armour", 2, 60, {}, paths::kLeatherArmour),
        Equip("Armour", "Chain Mail", 4, 90, {Bonus("Weight", BK::DecreaseSpeed, 1)}, paths::kChainMail),
        Equip("Armour", "Plate Armour", 6, 120,
              {Bonus("Bulk", BK::DecreaseSpeed, 2), Bonus("Stout", BK::IncreaseDefence, 1)}, paths::kPlateArmour),
        Equip("Armour", "Mage Robe", 1, 40, {Bonus("Swift", BK::IncreaseSpeed, 1)}, paths::kMageRobe),
        Equip("Helmet", "Leather Cap", 1, 30, {}, paths::kLeatherCap),
        Equip("Helmet", "Iron Helm", 2, 60, {}, paths::kIronHelm),
        Equip("Helmet", "Ranger Hood", 1, 30, {Bonus("Light Step", BK::IncreaseAgility, 1)}, paths::kHood),
        Equip("Shield", "Wooden Shield", 2, 40, {}, paths::kDefaultShield),
        Equip("Shield", "Iron Shield", 3, 80, {Bonus("Bulky", BK::DecreaseAgility, 1)}, paths::kIronShield),
        Equip("Gloves", "Leather Gloves", 1, 40, {Bonus("Grip", BK::IncreaseStrength, 1)}, paths::kLeatherGloves),
        Equip("Boots", "Iron Boots", 2, 70, {Bonus("Clank", BK::DecreaseSpeed, 1)}, paths::kIronBoots),
    };
    c.skills = {
        Skill("Fire Bolt", 3, 1, SkillKind::Damage, 5),   Skill("Frost Shard", 5, 2, SkillKind::Damage, 7),
        Skill("Thunder", 7, 3, SkillKind::Damage, 10),    Skill("Mend", 3, 1, SkillKind::Heal, 6),
        Skill("Greater Mend", 7, 3, SkillKind::Heal, 12), Skill("Focus", 0, 1, SkillKind::RestoreSkillPoints, 3),
    };
    c.items = {
        Item("Healing Potion", 1, {}, item_events::kHealingPotion, true, true),
        Item("Mana Potion", 1, {}, item_events::kManaPotion, true, true),
        Item("Bread", 3, {}, item_events::kBread, true, false),
        // Only once the elder has given his blessing can the tonic be drunk.
        Item("Elder's Tonic", 2, {{"&ElderBlessing", "1"}}, item_events::kElderTonic, false, false),
        Item("Lucky Charm", 1, {{"&Player Level", "1"}}, item_events::kLuckyCharm, true, false),
    };
    // These are references into c.skills, valid only while c.skills is not reassigned or grown.
    // They pick by index, so 0 is Fire Bolt, 2 Thunder and 3 Mend, and reordering the skill list
    // above changes which skills the enemies get.
    const SkillRecord& fireBolt = c.skills[0];
    const SkillRecord& thunder = c.skills[2];
    const SkillRecord& mend = c.skills[3];
    using EC = EnemyClass;
    using EW = EnemyWeapon;
    // Fields follow EnemyStats in order: for the Goblin Chief that reads weapon power 7, attack
    // 10, defence 4, speed 6, agility 4, experience 900, gold 300, spell power 3, armour 4, 2 and
    // 1 potions of power 15 and 10, and no fleeing. Each skill in the second braces is a copy of
    // the referenced record.
    c.enemies = {
        Enemy({"Slime", EC::Warrior, 14, 1, EW::Fists, 2, 4, 1, 3, 2, 120, 12, 1, 0, 0, 0, 1, 1,
               enemy_pictures::kSlime, true},
              {}, {Reward("Bread", 40)}),
        Enemy({"Giant Rat", EC::Warrior, 18, 1, EW::Fists, 3, 5, 1, 6, 5, 150, 10, 1, 0, 0, 0, 1, 1,
               enemy_pictures::kRat, true},
              {}, {Reward("Bread", 30)}),
        Enemy({"Wolf", EC::Warrior, 26, 1, EW::Fists, 4, 6, 2, 7, 6, 220, 15, 1, 1, 0, 0, 1, 1, enemy_pictures::kWolf,
               true},
              {}, {Reward("Leather Gloves-Gloves", 15)}),
        Enemy({"Goblin", EC::Warrior, 30, 1, EW::Sword, 4, 7, 2, 5, 4, 260, 40, 1, 2, 1, 0, 10, 1,
               enemy_pictures::kGoblin, true},
              {}, {Reward("Rusty Dagger-Sword", 30), Reward("Healing Potion", 40)}),
        Enemy({"Goblin Shaman", EC::Mage, 24, 20, EW::Fists, 1, 3, 1, 5, 5, 300, 50, 2, 1, 0, 1, 1, 8,
               enemy_pictures::kShaman, true},
              {fireBolt, mend}, {Reward("Mana Potion", 40), Reward("Fire Bolt-Dam", 20)}),
        Enemy({"Bandit", EC::Both, 40, 10, EW::Bow, 5, 8, 3, 6, 5, 380, 90, 1, 3, 2, 0, 12, 1,
               enemy_pictures::kBandit, true},
              {fireBolt}, {Reward("Short Sword-Sword", 30), Reward("Leather Armour-Armour", 20)}),
        Enemy({"Goblin Chief", EC::Both, 80, 20, EW::Sword, 7, 10, 4, 6, 4, 900, 300, 3, 4, 2, 1, 15, 10,
               enemy_pictures::kChief, false},
              {thunder, mend}, {Reward("Long Sword-Sword", 100), Reward("Iron Helm-Helmet", 60)}),
    };
    return c;
}

// A linear scan that returns the first record whose name matches exactly, so a duplicate name
// hides every later record with that name.
template <class Record, class NameOf>
const Record& FindByName(const std::vector<Record>& records, const std::string& name, NameOf nameOf) {
    for (const Record& r : records)
        if (nameOf(r) == name) return r;
    // When nothing matches, it returns one default-constructed record per record type, which lives
    // for the whole run, so the returned reference never dangles.
    static const Record kNone{};
    return kNone;
}

// An item's event: called by the item, so its trigger never matters.
EventRecord ItemEvent(const char* name, const std::vector<ActionData>& actions) {
    return ev::Callable(name, {}, actions);
}

}  // namespace

// Each lookup matches the name exactly and case-sensitively, and returns the shared default record
// when the name is absent.
const EquipRecord& ContentLists::Equipment(const std::string& name) const {
    return FindByName(equipment, name, [](const EquipRecord& r) { return r.name; });
}
const SkillRecord& ContentLists::Skill(const std::string& name) const {
    return FindByName(skills, name, [](const SkillRecord& r) { return r.name; });
}
const ItemRecord& ContentLists::Item(const std::string& name) const {
    return FindByName(items, name, [](const ItemRecord& r) { return r.name; });
}
const EnemyRecord& ContentLists::Enemy(const std::string& name) const {
    return FindByName(enemies, name, [](const EnemyRecord& r) { return r.name; });
}

const ContentLists& StarterContent() {
    // A function-local static, built on the first call and initialised once even with threads, so
    // every reference the lookups return stays valid until the program ends.
    static const ContentLists content = Build();
    return content;
}

void WriteContentLists(OutputFolder& out) {
    const ContentLists& c = StarterContent();
    // Writes the four list files first, each to the default file name for its kind, then one event
    // file per item.
    out.WriteBytes(DefaultListFile(ContentListKind::Equipment), FormatContentListFile(BuildEquipList(c.equipment)));
    out.WriteBytes(DefaultListFile(ContentListKind::Skills), FormatContentListFile(BuildSkillList(c.skills)));
    out.WriteBytes(DefaultListFile(ContentListKind::Enemies), FormatContentListFile(BuildEnemyList(c.enemies)));
    out.WriteBytes(DefaultListFile(ContentListKind::Items), FormatContentListFile(BuildItemList(c.items)));

    // Each event file is written at the same item_events path that its item record names as its
    // event, so the two stay linked only while both use the same constant; Healing Potion adds 25
    // to "&Player HP".
    out.WriteBytes(item_events::kHealingPotion,
                   FormatSavedEventFile(ItemEvent("Healing Potion", {ev::Add("&Player HP", "25"), ev::Sound("heal.wav"),
                                                                     ev::Say("", "You feel your wounds close.")})));
    out.WriteBytes(item_events::kManaPotion,
                   FormatSavedEventFile(ItemEvent("Mana Potion", {ev::Add("&Player MP", "15"), ev::Sound("heal.wav"),
                                                                  ev::Say("", "Your mind feels clear again.")})));
    out.WriteBytes(item_events::kBread,
                   FormatSavedEventFile(ItemEvent("Bread", {ev::Add("&Player HP", "8"), ev::Say("", "A fresh loaf. Tasty!")})));
    out.WriteBytes(item_events::kElderTonic,
                   FormatSavedEventFile(ItemEvent("Elder's Tonic",
                                                  {ev::Add("&Player Max HP", "5"), ev::Add("&Player HP", "5"),
                                                   ev::Sound("heal.wav"), ev::Say("", "The tonic warms you to your bones.")})));
    // The message names forty coins to match the 40 added to "&Player Gold", so change both
    // together.
    out.WriteBytes(item_events::kLuckyCharm,
                   FormatSavedEventFile(ItemEvent("Lucky Charm", {ev::Add("&Player Gold", "40"), ev::Sound("shop.wav"),
                                                                  ev::Say("", "The charm crumbles into forty gold coins!")})));
}

}  // namespace mv::assetgen
