#pragma once
// An enemy (EnemyRecord), its key (EnemyKey) and its class vocabulary.
//
//   EnemyRecord: stats "," skills "," rewards
//   stats:   20 fields joined by ":" (table in the .cpp)
//   skills:  "/" SkillRecord, repeated (empty when none)
//   rewards: "|" ArticleEntry, repeated (empty when none)
// In an enemy list every record is preceded by "\", so the picture path in
// stats field 18 is stored with a grave accent for every "\".
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/article_entry.h"
#include "formats/separated_fields.h"
#include "formats/skill_record.h"

namespace mv {

enum class EnemyClass { Warrior, Mage, Both };

std::string_view EnemyClassWord(EnemyClass enemyClass);  // "Warrior", "Mage", "Both"
std::optional<EnemyClass> EnemyClassFromWord(std::string_view word);

// Stats field 4: the enemy's weapon class.
enum class EnemyWeapon { Fists = 1, Sword = 2, Bow = 3 };

struct EnemyRecord {
    // Stats segment, fields 0 to 19.
    std::string name;
    std::string enemyClass;     // "Warrior", "Mage" or "Both"
    std::string hitPoints;
    std::string skillPoints;
    std::string weaponClass;    // "1" Fists, "2" Sword, "3" Bow
    std::string weaponPower;
    std::string attack;
    std::string defence;
    std::string speed;
    std::string agility;
    std::string experience;
    std::string gold;
    std::string spellPower;
    std::string armour;
    std::string hpPotions;
    std::string mpPotions;
    std::string hpPotionPower;
    std::string mpPotionPower;
    std::string storedPicture;  // the picture path as stored: "`" for every "\"
    std::string canFlee;        // "1": the player may flee

    std::vector<SkillRecord> skills;
    std::vector<ArticleEntry> rewards;

    std::optional<EnemyClass> classKind() const { return EnemyClassFromWord(enemyClass); }
    // Field 4 compared as a number with 1, 2 and 3.
    std::optional<EnemyWeapon> weapon() const;
    // Only the exact text "1" lets the player flee.
    bool playerCanFlee() const { return canFlee == "1"; }
    // The picture path relative to the program folder ("\images\..."), or empty.
    std::string picturePath() const;
    void setPicturePath(std::string_view path);

    // Tolerant: missing segments and fields read as empty, extra ones are ignored.
    static EnemyRecord Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const EnemyRecord&) const = default;
};

// The 20 stats fields with the creator's values for empty boxes, and the
// record's three "," segments.
std::span<const FieldDef<EnemyRecord>> EnemyStatsFields();
std::span<const FieldDef<EnemyRecord>> EnemyRecordSegments();

// EnemyKey: name "-" class, e.g. Goblin-Warrior.
std::string EnemyKey(const EnemyRecord& record);
// The key of a record text without parsing the rest of it (first "," segment,
// its ":" fields 0 and 1).
std::string EnemyKeyOfText(std::string_view recordText);

// Stored form of a picture path and back: every "\" <-> grave accent.
std::string StoredEnemyPicture(std::string_view path);
std::string EnemyPictureFromStored(std::string_view stored);

}  // namespace mv
