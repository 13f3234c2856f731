/*
 * Pays out a won battle on the game state. PayVictory adds experience and gold read from the
 * enemy's texts; GrantRewards rolls each reward entry and sends a drop to the giver for its kind,
 * which reads that kind's vantor list file afresh, appends every matching record to the player's
 * carried equipment, skills or items text and adds a log line per record. ClearLowReactions resets
 * both enemy reaction flags.
 */
#include "combat/rewards.h"

#include <optional>

#include "formats/article_entry.h"
#include "formats/carried_goods.h"
#include "formats/content_list_file.h"
#include "formats/numbers.h"
#include "formats/record_line.h"
#include "formats/separated_fields.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"

namespace mv {

namespace {

// The whole text of the vantor's list file in ListFiles slot `slot`, or
// nothing when it is missing, outside the program folder or unreadable.
std::optional<std::string> ReadVantorList(const GameState& g, std::size_t slot) {
    // Any of the three steps failing (no stored path, no bytes, no parse) gives nothing, and the
    // caller logs the loss.
    const auto path = platform::ResolveStoredPath(g.Vantor.ListFiles[slot]);
    if (!path) return std::nullopt;
    const auto bytes = ReadFileBytes(*path);
    if (!bytes) return std::nullopt;
    return ParseContentListFile(*bytes);
}

std::string UnreadableList(std::string_view which) {
    return "The " + std::string(which) + " list could not be read; the reward is lost.";
}

bool DroppedWithoutArticle(std::string_view type) {
    return type == "Boots" || type == "Gloves" || type == "Fists" || type == "Armour";
}

void GiveEquipment(GameState& g, const ArticleEntry& e, std::string_view enemyName, std::vector<std::string>& log) {
    const auto list = ReadVantorList(g, 0);
    // push_back returns void, so this adds the one loss line and leaves with no equipment given.
    if (!list) return log.push_back(UnreadableList("equipment"));
    // The name logged is the part of the entry's display before its first '-'.
    const std::string name(PieceAt(e.display, '-', 0));
    // Every matching record is given, so a record listed twice drops twice.
    for (std::string_view record : ListRecords(ContentListKind::Equipment, *list)) {
        if (ListEntryOf(ContentListKind::Equipment, record) != e.display) continue;
        const EquipRecord piece = EquipRecord::Parse(record);
        log.push_back(std::string(enemyName) + (DroppedWithoutArticle(piece.type) ? " dropped " : " dropped a ") +
                      name + "!");
        InventoryEquipEntry carried = InventoryEquipEntry::FromListRecord(record);
        // The kind comes from the reward entry, not from the list record.
        carried.kind = e.kind;
        g.Player.PlayerEquipment += kCarriedEquipmentSeparator + carried.Build();
    }
}

void GiveSkill(GameState& g, const ArticleEntry& e, std::vector<std::string>& log) {
    const auto list = ReadVantorList(g, 2);
    if (!list) return log.push_back(UnreadableList("skill"));
    for (std::string_view record : ListRecords(ContentListKind::Skills, *list)) {
        const SkillRecord skill = SkillRecord::Parse(record);
        if (SkillKey(skill) != e.display) continue;
        bool known = false;
        // The learned list is read again for each record, so a second identical record finds the
        // first already appended and is skipped.
        for (const SkillRecord& learned : ParseSkillList(g.Player.PlayerSkills))
            known = known || (learned.name == skill.name && learned.kind == skill.kind);
        if (known) continue;
        log.push_back("You learn the skill of " + e.display + "!");
        g.Player.PlayerSkills += "/" + std::string(record);
    }
}

void GiveItem(GameState& g, const ArticleEntry& e, std::string_view enemyName, std::vector<std::string>& log) {
    const auto list = ReadVantorList(g, 1);
    if (!list) return log.push_back(UnreadableList("item"));
    for (std::string_view record : ListRecords(ContentListKind::Items, *list)) {
        // An item matches on its first field alone.
        if (PieceAt(record, kItemFieldSeparator, 0) != e.display) continue;
        log.push_back(std::string(enemyName) + " drops an item called " + e.display + "!");
        g.Player.PlayerItems += kCarriedItemSeparator + std::string(record);
    }
}

}  // namespace

std::vector<std::string> PayVictory(GameState& g, std::string_view exppoints, std::string_view egold) {
    PlayerState& p = g.Player;
    const double exp = NumberOf(exppoints);
    p.PlayerExperience = GameValue::Number(p.PlayerExperience.asNumber() + exp);
    // Example: exppoints "30" adds 30 to the experience and takes 30 off ExpToNextLevel; the log
    // shows the texts as given.
    p.ExpToNextLevel = GameValue::Number(p.ExpToNextLevel.asNumber() - exp);
    p.PlayerGold = GameValue::Number(p.PlayerGold.asNumber() + NumberOf(egold));
    return {"You are victorious!",
            "You gained " + std::string(exppoints) + " Exp. Points and " + std::string(egold) + " Gold!"};
}

std::vector<std::string> GrantRewards(GameState& g, std::string_view earticles, std::string_view enemyName) {
    std::vector<std::string> log;
    for (const ArticleEntry& e : ParseArticleList(earticles)) {
        platform::Randomize();
        const double r = platform::Rnd();
        // Example: chance "25" gives 0.25, so a draw of 0.2 drops the entry and 0.3 does not.
        if (!(NumberOf(e.chance) / 100 >= r)) continue;
        // An entry whose kind cannot be read takes the enum's value 0 and goes to whichever case
        // has that value, if any.
        switch (e.articleKind().value_or(static_cast<ArticleKind>(0))) {
            case ArticleKind::Equipment: GiveEquipment(g, e, enemyName, log); break;
            case ArticleKind::Skill: GiveSkill(g, e, log); break;
            case ArticleKind::Item: GiveItem(g, e, enemyName, log); break;
            default: break;
        }
    }
    return log;
}

void ClearLowReactions(GameState& g) {
    g.Battle.EnemyLowHPDone = false;
    g.Battle.EnemyLowSPDone = false;
}

}  // namespace mv
