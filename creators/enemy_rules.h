#pragma once
// The enemy creator's rules: the enemy being made (its boxes, class, weapon,
// skills, rewards and picture) with the class and weapon rules, the record
// Done builds from it and where that record goes in the enemy list, and the
// enemy list's Remove and Undo Remove.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creators/list_editing.h"
#include "formats/article_entry.h"
#include "formats/enemy_record.h"
#include "formats/skill_record.h"

namespace mv {

// The labels of the eighteen boxes enemystats(0) to enemystats(17).
extern const std::array<const char*, 18> kEnemyBoxLabels;
// The same boxes as a notice names them (several share a label on the page).
extern const std::array<const char*, 18> kEnemyBoxNames;
inline constexpr int kEnemyBoxCount = 18;
// The box of the power of weapon option 0 (Fists); Sword and Bow follow.
inline constexpr int kFirstPowerBox = 3;

// The enemy on the creator page.
class EnemyEditState {
public:
    EnemyEditState() { Reset(); }

    // The creator reset: boxes, picture, skills and rewards emptied, "Fists"
    // and "Warrior" chosen, create mode. The flee box keeps its state.
    void Reset();

    std::array<std::string, kEnemyBoxCount> boxes;
    bool canFlee = true;

    // Class rules. "Warrior" drops the skills; "Mage" fights with its fists
    // only, so "Fists" is chosen and the other two power boxes are emptied.
    void SetClass(EnemyClass c);
    EnemyClass enemyClass() const { return class_; }
    bool SkillsAllowed() const { return class_ != EnemyClass::Warrior; }
    bool WeaponChoiceAllowed() const { return class_ != EnemyClass::Mage; }

    // Weapon option rule: only the chosen weapon's power box is open.
    // Refused (false) for a Mage's sword or bow.
    bool SetWeapon(EnemyWeapon w);
    EnemyWeapon weapon() const { return weapon_; }
    bool PowerBoxOpen(int box) const { return box == PowerBox(); }
    int PowerBox() const { return kFirstPowerBox + static_cast<int>(weapon_) - 1; }

    // Skills: every record of `skillList` whose key is `key` is added in list
    // order; a second heal or restore skill stops it with the notice (what
    // was added before it stays). Nothing for a Warrior or an empty key.
    std::string AddSkills(std::string_view skillList, std::string_view key);
    // Every skill shown as `key` goes.
    void RemoveSkills(std::string_view key);
    const std::vector<SkillRecord>& skills() const { return skills_; }
    std::vector<std::string> SkillEntries() const;

    // Rewards: the chosen article with its chance (kept from 1 to 100).
    // Refused with the notice when nothing is chosen.
    std::string AddReward(const std::optional<RewardChoice>& choice, int chance);
    // Every reward shown as `shown` ("display chance%") goes.
    void RemoveRewards(std::string_view shown);
    const std::vector<ArticleEntry>& rewards() const { return rewards_; }
    std::vector<std::string> RewardEntries() const;

    // The picture: its path relative to the program folder ("\images\...");
    // kept with a grave accent for every "\", as field 18 stores it.
    void SetPicturePath(std::string_view path) { storedPicture_ = StoredEnemyPicture(path); }
    std::string PicturePath() const { return EnemyPictureFromStored(storedPicture_); }
    const std::string& StoredPicture() const { return storedPicture_; }

    // The record Done writes from the state as it stands.
    EnemyRecord Record() const;

    // Edit: takes every field of `recordText` (shown as `key`). A record the
    // creator cannot show (an unknown class or weapon class) is refused with
    // the notice and the state is reset, so nothing of it is left behind.
    std::string Load(std::string_view recordText, std::string_view key);

    bool editMode = false;
    std::string editedKey;

private:
    EnemyClass class_ = EnemyClass::Warrior;
    EnemyWeapon weapon_ = EnemyWeapon::Fists;
    std::vector<SkillRecord> skills_;
    std::vector<ArticleEntry> rewards_;
    std::string storedPicture_;
};

// The notice for the first box whose text would break the enemy record or
// the list (":", ",", "\", "|", "/" and the double quote among them); empty
// when every box may stand in a record.
std::string EnemyBoxRefusal(const std::array<std::string, kEnemyBoxCount>& boxes);

struct EnemyDone {
    std::string refusal;  // empty when the enemy was stored
    std::string list;     // the new enemy list
};
// Done: the name is required; empty boxes get "1" in `state` (the boxes of
// the weapons not chosen too); a name another enemy has is refused, for a new
// enemy and for an edited one renamed; a new enemy is appended, an edited one
// replaces every record of its key (appended when none is left).
EnemyDone FinishEnemy(EnemyEditState& state, std::string_view enemyList);

// The enemy list page's Remove and Undo Remove. One level of undo; a Load
// or a list read that changed the list drops it.
inline constexpr const char* kEnemyUndoRefused =
    "You can't undo the removal: you already have an enemy named that!";

class EnemyListUndo {
public:
    // The list without every record of `key`; nothing when the key is empty.
    std::optional<std::string> Remove(std::string_view enemyList, std::string_view key);
    // The list with the removed records back: the list as it was before the
    // Remove when nothing changed since, otherwise the current list with the
    // removed records appended, so an enemy made since is kept. The undo
    // stays until Clear (after the list was written).
    std::optional<std::string> Undo(std::string_view enemyList) const;
    // Why the undo cannot be done now: an enemy made since the Remove has
    // the name of one that would come back (no two enemies share a name).
    // Empty when it can.
    std::string Refusal(std::string_view enemyList) const;
    bool CanUndo() const { return kept_.has_value(); }
    void Clear();

private:
    std::optional<std::string> kept_;  // the list before the Remove
    std::string after_;                // the list the Remove left
    std::vector<std::string> removed_;
};

}  // namespace mv
