/*
 * Builds a battle's enemy. ChooseEnemy decides which keys to try and from which position, either
 * among the map's entries that fit the player's level or from an event battle's "/" list. It then
 * reads the enemy list through the readList hook and keeps the text in g.Battle.EnemyList.
 * FindEnemyRecord scans that text for the first matching record, and EnemyFromRecord turns the
 * record into EnemyState. ChosenPosition maps a draw to a 1-based position and is also used for
 * the enemy's skill choice; BattleTuneFor maps a draw to a tune path.
 */
#include "combat/battle_setup.h"

#include "formats/content_list_file.h"
#include "formats/enemy_record.h"
#include "formats/numbers.h"
#include "formats/record_line.h"
#include "formats/separated_fields.h"
#include "platform/system/stored_path.h"
#include "world/encounter_roll.h"

namespace mv {
namespace {

GameValue Text(std::string text) { return GameValue::Text(std::move(text)); }

std::string EnemyListNotice(std::string_view storedPath, std::string_view error) {
    return "There was an error loading the Enemy List:\r\n" + std::string(storedPath) + "\r\nThis is the Error:\r\n(" +
           std::string(error) + ")";
}

}  // namespace

// Example: r = 0.5, n = 4 tries 1/4 = 0.25, which is too small, then 2/4 = 0.5, so it returns 2.
// The loop stops before n, so any r above (n-1)/n gives n, and n of 1 or less returns n without
// looping.
int ChosenPosition(double r, int n) {
    for (int i = 1; i < n; ++i)
        if (static_cast<double>(i) / n >= r) return i;
    return n;
}

// Only non-empty keys advance `position`, and for each key the whole list is scanned, so key order
// decides rather than list order. With keys {"", "A", "B"} and from 2, "A" is position 1 and is
// skipped, and only "B" is searched.
std::optional<std::string> FindEnemyRecord(std::string_view enemyList, const std::vector<std::string>& keys,
                                           int from) {
    int position = 1;
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        if (position++ < from) continue;
        for (std::string_view record : ListRecords(ContentListKind::Enemies, enemyList))
            if (key == EnemyKeyOfText(record)) return std::string(record);
    }
    return std::nullopt;
}

std::string EnemyDisplayName(std::string_view field0) {
    // With no "&" in the field, find returns npos and substr keeps the whole field.
    std::string_view name = field0.substr(0, field0.find('&'));
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

EnemyState EnemyFromRecord(std::string_view record) {
    const EnemyRecord r = EnemyRecord::Parse(record);
    EnemyState e;
    e.earticles = Text(std::string(PieceAt(record, ',', 2)));
    e.ename = Text(EnemyDisplayName(r.name));
    e.etype = Text(r.enemyClass);

    // Each skill that is neither HP nor MP is appended with a leading "/", so espells reads like
    // "/a/b", and it stays empty when there is none.
    std::string spells;
    for (std::string_view text : SplitSkippingEmpty(PieceAt(record, ',', 1), '/')) {
        const SkillRecord skill = SkillRecord::Parse(text);
        if (skill.kind == "HP") {
            e.ehealer = true;
            e.ehealname = Text(skill.name);
            e.ehealmp = Text(skill.cost);
            e.ehealpower = Text(skill.amount);
        } else if (skill.kind == "MP") {
            e.erestorer = -1;
            e.erestorename = skill.name;
            e.erestoremp = static_cast<float>(NumberOf(skill.cost));
            e.erestorepower = Text(skill.amount);
        } else {
            spells += "/" + std::string(text);
        }
    }
    e.espells = Text(spells);

    // The current and the top values get the same text, so the enemy starts at full HP and SP.
    e.ehp = e.ethp = Text(r.hitPoints);
    e.emp = e.etmp = Text(r.skillPoints);
    e.eweap = Text(r.weaponPower);
    e.eattack = Text(r.attack);
    e.edefence = Text(r.defence);
    e.espeed = Text(r.speed);
    e.eagility = Text(r.agility);
    e.exppoints = Text(r.experience);
    e.egold = Text(r.gold);
    e.espellpower = Text(r.spellPower);
    e.earmour = Text(r.armour);
    e.ehppotions = Text(r.hpPotions);
    e.emppotions = Text(r.mpPotions);
    e.ehppotionpower = Text(r.hpPotionPower);
    e.emppotionpower = Text(r.mpPotionPower);
    // With no weapon class in the record, none of the three flags is set.
    const std::optional<EnemyWeapon> weapon = r.weapon();
    e.efists = weapon == EnemyWeapon::Fists;
    e.esword = weapon == EnemyWeapon::Sword;
    e.earrow = weapon == EnemyWeapon::Bow;
    return e;
}

EnemyListRead ReadEnemyList(std::string_view storedPath) {
    EnemyListRead read;
    // This stays the reported error when the stored path does not resolve; ReadFileBytes gets the
    // chance to replace it when the read fails.
    std::string error = "File not found";
    const std::optional<std::filesystem::path> full = platform::ResolveStoredPath(storedPath);
    if (full) {
        if (const std::optional<std::string> bytes = ReadFileBytes(*full, &error)) {
            read.text = ParseContentListFile(*bytes);
            // Once the bytes are read, a parse that gives no text is reported as
            // kInputPastEndOfFile; a parsed list without an enemy record overrides this below.
            error = kInputPastEndOfFile;
            if (read.text && ListRecords(ContentListKind::Enemies, *read.text).empty()) {
                read.text.reset();
                error = "The list holds no enemy";
            }
        }
    }
    if (!read.text) read.notice = EnemyListNotice(storedPath, error);
    return read;
}

BattleSetupResult ChooseEnemy(GameState& g, const std::function<double()>& draw,
                              const std::function<EnemyListRead()>& readList) {
    BattleSetupResult result;
    const bool eventBattle = g.Battle.EventBattle;
    // A random battle on a map without encounters returns the default NoEncounters outcome; an
    // event battle never stops here.
    if (!eventBattle && !MapHasEncounters(g.Level.MapEnemyList)) return result;

    // From here on, every early return is NoEnemy.
    result.outcome = BattleSetupResult::Outcome::NoEnemy;
    const std::vector<std::string> candidates = FittingEnemyKeys(g.Level.MapEnemyList, g.Player.PlayerLevel.asNumber());
    if (!eventBattle && candidates.empty()) return result;

    std::vector<std::string> keys = candidates;
    int from = 1;
    // An event battle ignores the level filter and the draw. Its keys come from BattleEnemyList
    // split on "/", empty pieces are skipped later by FindEnemyRecord, and `from` stays 1.
    if (eventBattle) {
        keys.clear();
        for (std::string_view key : SplitAll(g.Battle.BattleEnemyList, '/')) keys.emplace_back(key);
    } else {
        from = ChosenPosition(draw(), static_cast<int>(candidates.size()));
    }

    EnemyListRead list = readList();
    // EnemyList is overwritten even when the read fails, so the text of an earlier battle is never
    // kept.
    g.Battle.EnemyList = list.text.value_or(std::string());
    if (!list.text) {
        result.notice = std::move(list.notice);
        return result;
    }
    const std::optional<std::string> record = FindEnemyRecord(g.Battle.EnemyList, keys, from);
    if (!record) return result;

    result.outcome = BattleSetupResult::Outcome::Enemy;
    result.enemy = EnemyFromRecord(*record);
    // The record is parsed a second time here for the picture path and the flee field, which
    // EnemyState does not hold.
    const EnemyRecord r = EnemyRecord::Parse(*record);
    result.picture = r.picturePath();
    result.noFlee = !r.playerCanFlee();
    return result;
}

// Example: r = 0.5 is above 0.4 and at most 0.7, so it gives "\sfx\battle2.mid".
std::string_view BattleTuneFor(double r) {
    if (r <= 0.4) return "\\sfx\\battle1.mid";
    if (r <= 0.7) return "\\sfx\\battle2.mid";
    return "\\sfx\\battle3.mid";
}

}  // namespace mv
