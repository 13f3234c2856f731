/*
 * Keeps the enemy on the creator page and turns it into enemy-list text. EnemyEditState holds the
 * eighteen boxes, class, weapon, skills, rewards and picture. Record maps boxes to record fields
 * through FieldOfBox, and Load runs the same mapping the other way after a Reset. FinishEnemy
 * fills empty boxes, checks separators and the name, then replaces or appends the built record.
 * EnemyListUndo remembers one Remove: the list before it, the list after it and the removed
 * records.
 */
#include "creators/enemy_rules.h"

#include <algorithm>

#include "creators/list_editing.h"
#include "formats/content_list_file.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"

namespace mv {

const std::array<const char*, 18> kEnemyBoxLabels = {
    "Enemy Name:",    "Hit Points:", "Skill Points:", "Power:",       "Power:",
    "Power:",         "Attack Points:", "Defense Points:", "Speed:", "Agility:",
    "Experience Gained:", "Gold Gained:", "Spell Power:", "Total Armour Value:", "Quantity:",
    "Quantity:",      "Heals:",      "Heals:"};

const std::array<const char*, 18> kEnemyBoxNames = {
    "Enemy Name",         "Hit Points",         "Skill Points",     "Fists Power",      "Sword Power",
    "Bow Power",          "Attack Points",      "Defense Points",   "Speed",            "Agility",
    "Experience Gained",  "Gold Gained",        "Spell Power",      "Total Armour Value", "HP Potions Quantity",
    "MP Potions Quantity", "HP Potions Heals",  "MP Potions Heals"};

namespace {

// The record field each box feeds: box 0 the name, boxes 1 and 2 the hit and
// skill points, boxes 3 to 5 the weapon power (the chosen one), boxes 6 to 17
// the fields of the same number.
std::size_t FieldOfBox(int box) {
    if (box == 0) return 0;
    // Box 1 goes to field 2 and box 2 to field 3; boxes 3 to 5 all go to field 5. So no box feeds
    // field 1 or field 4.
    if (box <= 2) return static_cast<std::size_t>(box) + 1;
    if (box <= 5) return 5;
    return static_cast<std::size_t>(box);
}

// The name is the first comma piece of the record, cut again at its first colon.
std::string_view NameOfRecord(std::string_view record) { return PieceAt(PieceAt(record, ',', 0), ':', 0); }
// NameOfRecord(record) == name, compared only as far as the two agree.
bool NamedAs(std::string_view record, std::string_view name) { return FirstPieceStarts(record, ":,", name) == name.size(); }

// For example, display "Potion" with chance "25" shows as "Potion 25%". RemoveRewards matches on
// this same text.
std::string ShownReward(const ArticleEntry& e) { return e.display + " " + e.chance + "%"; }

}  // namespace

void EnemyEditState::Reset() {
    for (std::string& b : boxes) b.clear();
    storedPicture_.clear();
    weapon_ = EnemyWeapon::Fists;
    skills_.clear();
    rewards_.clear();
    class_ = EnemyClass::Warrior;
    editMode = false;
    editedKey.clear();
}

void EnemyEditState::SetClass(EnemyClass c) {
    // Only Warrior and Mage change anything else; any other class keeps its skills and weapon as
    // they stand.
    class_ = c;
    if (c == EnemyClass::Warrior) skills_.clear();
    if (c == EnemyClass::Mage) {
        weapon_ = EnemyWeapon::Fists;
        boxes[kFirstPowerBox + 1].clear();
        boxes[kFirstPowerBox + 2].clear();
    }
}

bool EnemyEditState::SetWeapon(EnemyWeapon w) {
    // A Mage may still choose Fists again, and that succeeds.
    if (!WeaponChoiceAllowed() && w != EnemyWeapon::Fists) return false;
    weapon_ = w;
    return true;
}

std::string EnemyEditState::AddSkills(std::string_view skillList, std::string_view key) {
    if (!SkillsAllowed() || key.empty()) return {};
    // Each matching record is compared with every skill held, including those pushed earlier in
    // this same loop. So two heal records under one key stop at the second.
    for (std::string_view text : ListRecords(ContentListKind::Skills, skillList)) {
        const SkillRecord r = SkillRecord::Parse(text);
        if (SkillKey(r) != key) continue;
        for (const SkillRecord& s : skills_) {
            // The notice returns at once; the skills this call already pushed stay.
            if (r.kind == "HP" && s.kind == "HP") return "You are only allowed 1 Healing spell per enemy!";
            if (r.kind == "MP" && s.kind == "MP") return "You are only allowed 1 Restore MP spell per enemy!";
        }
        skills_.push_back(r);
    }
    return {};
}

void EnemyEditState::RemoveSkills(std::string_view key) {
    // Matching is on SkillKey, so every skill sharing the key goes together.
    std::erase_if(skills_, [&](const SkillRecord& s) { return SkillKey(s) == key; });
}

std::vector<std::string> EnemyEditState::SkillEntries() const {
    std::vector<std::string> out;
    for (const SkillRecord& s : skills_) out.push_back(SkillKey(s));
    return out;
}

std::string EnemyEditState::AddReward(const std::optional<RewardChoice>& choice, int chance) {
    if (!choice || choice->display.empty()) return "Choose the article the enemy leaves behind first.";
    // A chance of 0 is stored as 1 and 150 as 100. The kept number is stored as decimal text.
    const int kept = std::clamp(chance, 1, 100);
    rewards_.push_back({choice->display, std::to_string(kept), ArticleKindField(choice->kind)});
    return {};
}

void EnemyEditState::RemoveRewards(std::string_view shown) {
    std::erase_if(rewards_, [&](const ArticleEntry& e) { return ShownReward(e) == shown; });
}

std::vector<std::string> EnemyEditState::RewardEntries() const {
    std::vector<std::string> out;
    for (const ArticleEntry& e : rewards_) out.push_back(ShownReward(e));
    return out;
}

EnemyRecord EnemyEditState::Record() const {
    EnemyRecord r;
    const auto fields = EnemyStatsFields();
    for (int box = 0; box < kEnemyBoxCount; ++box) {
        // Boxes 3 to 5 all map to field 5, so only the chosen weapon's box may write it. For
        // example, with Sword chosen, PowerBox is 4, and boxes 3 and 5 are skipped.
        if (box >= kFirstPowerBox && box <= kFirstPowerBox + 2 && box != PowerBox()) continue;
        fields[FieldOfBox(box)].set(r, boxes[static_cast<std::size_t>(box)]);
    }
    r.enemyClass = std::string(EnemyClassWord(class_));
    // The weapon is written as the integer value of its enum.
    r.weaponClass = std::to_string(static_cast<int>(weapon_));
    r.storedPicture = storedPicture_;
    r.canFlee = canFlee ? "1" : "0";
    // A Warrior's record never carries skills.
    if (SkillsAllowed()) r.skills = skills_;
    r.rewards = rewards_;
    return r;
}

std::string EnemyEditState::Load(std::string_view recordText, std::string_view key) {
    const EnemyRecord r = EnemyRecord::Parse(recordText);
    const std::optional<EnemyClass> c = r.classKind();
    const std::optional<EnemyWeapon> w = r.weapon();
    // A Mage holding a sword or bow is refused too, since SetWeapon would not allow that pairing.
    if (!c || !w || (*c == EnemyClass::Mage && *w != EnemyWeapon::Fists)) {
        Reset();
        return "The enemy " + std::string(key) +
               " can't be edited: its class must be Warrior, Mage or Both and its weapon class 1, 2 or 3 "
               "(a Mage fights with its fists).";
    }
    // The Reset comes before class and weapon are set, so no trace of an earlier enemy survives;
    // editMode is set only after every field is in.
    Reset();
    class_ = *c;
    weapon_ = *w;
    const auto fields = EnemyStatsFields();
    for (int box = 0; box < kEnemyBoxCount; ++box) {
        // Only the chosen weapon's box receives field 5; the other two power boxes stay empty from
        // the Reset.
        if (box >= kFirstPowerBox && box <= kFirstPowerBox + 2 && box != PowerBox()) continue;
        boxes[static_cast<std::size_t>(box)] = fields[FieldOfBox(box)].get(r);
    }
    storedPicture_ = r.storedPicture;
    // Any nonzero number in the flee field counts as able to flee.
    canFlee = NumberOf(r.canFlee) != 0;
    if (SkillsAllowed()) skills_ = r.skills;
    rewards_ = r.rewards;
    editMode = true;
    editedKey = std::string(key);
    return {};
}

// Box 0 is checked as a name and the rest as stats; the first refusal in box order is returned.
std::string EnemyBoxRefusal(const std::array<std::string, kEnemyBoxCount>& boxes) {
    for (int box = 0; box < kEnemyBoxCount; ++box) {
        const std::string refusal =
            SeparatorRefusal(kEnemyBoxNames[static_cast<std::size_t>(box)], boxes[static_cast<std::size_t>(box)],
                             box == 0 ? RecordField::EnemyName : RecordField::EnemyStat);
        if (!refusal.empty()) return refusal;
    }
    return {};
}

namespace {

EnemyDone StoreEnemy(EnemyEditState& state, std::string_view enemyList) {
    EnemyDone done;
    if (state.boxes[0].empty()) {
        done.refusal = "You forgot to name your enemy!";
        return done;
    }
    // Each other empty box becomes "1" in the state itself. This holds even when a later check
    // refuses, so the page keeps those defaults.
    for (int box = 1; box < kEnemyBoxCount; ++box)
        if (state.boxes[static_cast<std::size_t>(box)].empty()) state.boxes[static_cast<std::size_t>(box)] = "1";
    done.refusal = EnemyBoxRefusal(state.boxes);
    if (!done.refusal.empty()) return done;

    // A name is taken by any other enemy: in edit mode the records of the
    // edited key are the enemy itself.
    const std::string& name = state.boxes[0];
    // One walk checks the name and builds the list with the edited enemy in
    // its place.
    const std::string built = state.Record().Build();
    ListBuilder replaced(ContentListKind::Enemies, enemyList, built.size());
    bool replacing = false, taken = false;
    // The walk stops at the first record that takes the name, so taken reflects only that record.
    // A record of the edited key never counts as taken, so an edited enemy may keep its own name.
    VisitListRecords(ContentListKind::Enemies, enemyList, [&](std::string_view r) {
        const bool self = state.editMode && ListEntryIs(ContentListKind::Enemies, r, state.editedKey);
        replacing = replacing || self;
        taken = !self && NamedAs(r, name);
        if (self) replaced.Put(built);
        else replaced.Keep(r);
        return !taken;
    });
    if (taken) {
        done.refusal = "You already have an enemy named that!";
        return done;
    }
    // When no record of the edited key was met, the walk's list is dropped and the record is
    // appended to the original list.
    done.list = replacing ? std::move(replaced).Take() : AppendRecord(ContentListKind::Enemies, enemyList, built);
    return done;
}

}  // namespace

EnemyDone FinishEnemy(EnemyEditState& state, std::string_view enemyList) {
    return KeepListWhenRefused(StoreEnemy(state, enemyList), enemyList);
}

std::optional<std::string> EnemyListUndo::Remove(std::string_view enemyList, std::string_view key) {
    // An empty key leaves any earlier undo untouched.
    if (key.empty()) return std::nullopt;
    std::vector<std::string> removed;
    // The removed records are copied out, in list order, before RemoveRecords runs, so Undo can
    // append them later.
    for (std::string_view r : ListRecords(ContentListKind::Enemies, enemyList))
        if (ListEntryIs(ContentListKind::Enemies, r, key)) removed.emplace_back(r);
    std::string after = RemoveRecords(ContentListKind::Enemies, enemyList, key);
    // A new Remove replaces the previous undo, so only one level is kept.
    kept_ = std::string(enemyList);
    after_ = after;
    removed_ = std::move(removed);
    return after;
}

std::optional<std::string> EnemyListUndo::Undo(std::string_view enemyList) const {
    if (!kept_) return std::nullopt;
    // When the list is exactly what Remove left, the whole earlier list returns, with each record
    // in its old place.
    if (enemyList == after_) return kept_;
    std::string out(enemyList);
    // Otherwise each removed record is appended after whatever was added since.
    for (const std::string& r : removed_) out = AppendRecord(ContentListKind::Enemies, out, r);
    return out;
}

std::string EnemyListUndo::Refusal(std::string_view enemyList) const {
    // Restoring the untouched list cannot clash, so no refusal is given then.
    if (!kept_ || enemyList == after_) return {};
    for (const std::string& r : removed_)
        for (std::string_view now : ListRecords(ContentListKind::Enemies, enemyList))
            if (NameOfRecord(now) == NameOfRecord(r)) return kEnemyUndoRefused;
    return {};
}

void EnemyListUndo::Clear() {
    kept_.reset();
    after_.clear();
    removed_.clear();
}

}  // namespace mv
