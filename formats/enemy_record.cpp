/*
 * Reads and writes enemy records through field tables. kSegments splits a record on "," into
 * stats, skills and rewards, and the stats segment is itself handled through kStats on ":". Parse
 * and Build walk the same tables, so field order and empty-box defaults are defined once. The file
 * also maps class words to EnemyClass by position, weapon-class numbers to EnemyWeapon, and
 * picture paths to and from their stored form.
 */
#include "formats/enemy_record.h"

#include <algorithm>
#include <array>

#include "formats/numbers.h"

namespace mv {

namespace {

// Positions match EnemyClass order, since both EnemyClassWord and EnemyClassFromWord convert by
// index.
constexpr std::array<std::string_view, 3> kClassWords = {"Warrior", "Mage", "Both"};

// Every box left empty in the enemy creator is written as "1"; the name is
// required, and the class, weapon class, picture and flee flag always have a value.
constexpr std::array<FieldDef<EnemyRecord>, 20> kStats = {{
    TextField<&EnemyRecord::name>(0, "name", FieldKind::Text),
    TextField<&EnemyRecord::enemyClass>(1, "class", FieldKind::Word),
    TextField<&EnemyRecord::hitPoints>(2, "hit points", FieldKind::Number, "1"),
    TextField<&EnemyRecord::skillPoints>(3, "skill points", FieldKind::Number, "1"),
    TextField<&EnemyRecord::weaponClass>(4, "weapon class", FieldKind::Word),
    TextField<&EnemyRecord::weaponPower>(5, "weapon power", FieldKind::Number, "1"),
    TextField<&EnemyRecord::attack>(6, "attack", FieldKind::Number, "1"),
    TextField<&EnemyRecord::defence>(7, "defence", FieldKind::Number, "1"),
    TextField<&EnemyRecord::speed>(8, "speed", FieldKind::Number, "1"),
    TextField<&EnemyRecord::agility>(9, "agility", FieldKind::Number, "1"),
    TextField<&EnemyRecord::experience>(10, "experience", FieldKind::Number, "1"),
    TextField<&EnemyRecord::gold>(11, "gold", FieldKind::Number, "1"),
    TextField<&EnemyRecord::spellPower>(12, "spell power", FieldKind::Number, "1"),
    TextField<&EnemyRecord::armour>(13, "armour", FieldKind::Number, "1"),
    TextField<&EnemyRecord::hpPotions>(14, "HP potions", FieldKind::Number, "1"),
    TextField<&EnemyRecord::mpPotions>(15, "MP potions", FieldKind::Number, "1"),
    TextField<&EnemyRecord::hpPotionPower>(16, "HP per potion", FieldKind::Number, "1"),
    TextField<&EnemyRecord::mpPotionPower>(17, "SP per potion", FieldKind::Number, "1"),
    TextField<&EnemyRecord::storedPicture>(18, "picture", FieldKind::Path),
    TextField<&EnemyRecord::canFlee>(19, "player can flee", FieldKind::Flag),
}};

// Segment 0 nests the whole kStats table with ":"; segments 1 and 2 hand their text to the
// skill-list and article-list parsers.
constexpr std::array<FieldDef<EnemyRecord>, 3> kSegments = {{
    {0, "stats", FieldKind::List,
     [](const EnemyRecord& r) { return WriteFields<EnemyRecord>(r, ':', kStats); },
     [](EnemyRecord& r, std::string_view t) { ReadFields<EnemyRecord>(t, ':', kStats, r); }},
    {1, "skills", FieldKind::List,
     [](const EnemyRecord& r) { return BuildSkillList(r.skills); },
     [](EnemyRecord& r, std::string_view t) { r.skills = ParseSkillList(t); }},
    {2, "rewards", FieldKind::List,
     [](const EnemyRecord& r) { return BuildArticleList(r.rewards); },
     [](EnemyRecord& r, std::string_view t) { r.rewards = ParseArticleList(t); }},
}};

std::string Replaced(std::string_view text, char from, char to) {
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

}  // namespace

// Indexes kClassWords by the enum's value, e.g. Mage is 1 and gives "Mage".
std::string_view EnemyClassWord(EnemyClass enemyClass) { return kClassWords[static_cast<std::size_t>(enemyClass)]; }

std::optional<EnemyClass> EnemyClassFromWord(std::string_view word) {
    // Exact, case-sensitive comparison: "warrior" or "Warrior " gives nullopt.
    for (std::size_t i = 0; i < kClassWords.size(); ++i)
        if (kClassWords[i] == word) return static_cast<EnemyClass>(i);
    return std::nullopt;
}

std::optional<EnemyWeapon> EnemyRecord::weapon() const {
    // Any text whose number is not 1, 2 or 3 gives nullopt.
    const double n = NumberOf(weaponClass);
    if (n == 1) return EnemyWeapon::Fists;
    if (n == 2) return EnemyWeapon::Sword;
    if (n == 3) return EnemyWeapon::Bow;
    return std::nullopt;
}

std::string EnemyRecord::picturePath() const { return EnemyPictureFromStored(storedPicture); }
void EnemyRecord::setPicturePath(std::string_view path) { storedPicture = StoredEnemyPicture(path); }

// The outer separator is ","; segment and field gaps follow the tables' tolerant reading.
EnemyRecord EnemyRecord::Parse(std::string_view text) { return ReadRecord<EnemyRecord>(text, ',', kSegments); }

std::string EnemyRecord::Build() const { return WriteFields<EnemyRecord>(*this, ',', kSegments); }

std::span<const FieldDef<EnemyRecord>> EnemyStatsFields() { return kStats; }
std::span<const FieldDef<EnemyRecord>> EnemyRecordSegments() { return kSegments; }

// Must produce the same text as EnemyKeyOfText and the Enemies case of ListEntryOf, or lookups by
// key miss.
std::string EnemyKey(const EnemyRecord& record) { return record.name + "-" + record.enemyClass; }

std::string EnemyKeyOfText(std::string_view recordText) {
    // Reads only the first "," segment and its ":" fields 0 and 1, leaving skills and rewards
    // unparsed.
    const std::string_view stats = PieceAt(recordText, ',', 0);
    return std::string(PieceAt(stats, ':', 0)) + "-" + std::string(PieceAt(stats, ':', 1));
}

// E.g. "\images\orc.bmp" is stored as "`images`orc.bmp", so no "\" clashes with the enemy list's
// record separator.
std::string StoredEnemyPicture(std::string_view path) { return Replaced(path, '\\', '`'); }
std::string EnemyPictureFromStored(std::string_view stored) { return Replaced(stored, '`', '\\'); }

}  // namespace mv
