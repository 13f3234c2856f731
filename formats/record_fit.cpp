/*
 * Checks each record kind of the data files field by field against the character rules of
 * FirstUnfitCharacter and reports the first field and character a writer would refuse. The local
 * Fit class holds the only state: once one check fails it keeps that Misfit and every later check
 * leaves it alone, so the order of the calls decides which refusal is reported. Nested records
 * such as special tiles, piles, NPCs, shop articles and enemy skills are asked through their own
 * MisfitOf and folded in. Action data reaches one UnfitAction overload per kind through
 * std::visit. UnfitFieldError and RefuseUnfit turn a Misfit into the caller's error text.
 */
#include "formats/record_fit.h"

#include "formats/action_parts.h"
#include "formats/field_rules.h"

namespace mv {

namespace {

// Asks the table field by field and keeps the first refusal.
class Fit {
public:
    // Each call returns *this so checks chain. A field is asked only while nothing has been
    // refused, so the first misfit in call order wins and a later field can never replace it.
    Fit& operator()(RecordField field, std::string_view text) {
        if (!unfit_)
            if (const std::optional<char> c = FirstUnfitCharacter(field, text)) unfit_ = Misfit{field, *c};
        return *this;
    }
    // Folds in the result of a nested MisfitOf. It is taken only when no earlier field has failed,
    // so an inner refusal never hides an outer one found first.
    Fit& operator()(const std::optional<Misfit>& inner) {
        if (!unfit_ && inner) unfit_ = inner;
        return *this;
    }
    // A value item of a data file is written as text only when it is text.
    Fit& operator()(RecordField field, const GameValue& value) {
        // A number value is not checked at all; only text values pass through the field rule.
        if (value.kind() == GameValue::Kind::Text) (*this)(field, value.asText());
        return *this;
    }
    template <class Record>
    Fit& each(const std::vector<Record>& records) {
        // Every record's MisfitOf still runs after a refusal, but the fold drops its result.
        for (const Record& r : records) (*this)(MisfitOf(r));
        return *this;
    }
    std::optional<Misfit> result() const { return unfit_; }

private:
    std::optional<Misfit> unfit_;
};

}  // namespace

std::optional<Misfit> MisfitOf(const SpecialTileRecord& tile) {
    Fit fit;
    // The kind text after "^" is asked first, under the cell rule, before any data field.
    fit(RecordField::SpecialTileCell, tile.kind);
    for (std::size_t i = 0; i < tile.fields.size(); ++i) {
        // Fields default to the cell rule. Index 1 takes the target-map rule for a warp and the
        // text rule for a message, and index 3 takes the source rule for a message. The
        // coordinates and a message's activation keep the default.
        RecordField field = RecordField::SpecialTileCell;
        if (tile.isWarp() && i == 1) field = RecordField::WarpTargetMap;
        if (tile.isMessage() && i == 1) field = RecordField::MessageTileText;
        if (tile.isMessage() && i == 3) field = RecordField::MessageTileSource;
        // A warp arrival is checked in its two parts, so the ";" itself is never tested. For
        // "3;SL" the check sees "3", then "SL". Without a ";", substr(0, npos) hands the whole
        // text to the check as one part.
        if (tile.isWarp() && i == 2) {
            // x ";" y: each part on its own.
            const std::string_view arrival = tile.fields[i];
            const std::size_t semicolon = arrival.find(';');
            fit(RecordField::WarpArrival, arrival.substr(0, semicolon));
            if (semicolon != std::string_view::npos) fit(RecordField::WarpArrival, arrival.substr(semicolon + 1));
            continue;
        }
        fit(field, tile.fields[i]);
    }
    return fit.result();
}

std::optional<Misfit> MisfitOf(const LevelEnemyList& enemies) {
    Fit fit;
    for (const LevelEnemyEntry& e : enemies)
        fit(RecordField::LevelEnemyKey, e.key)(RecordField::LevelEnemyLevel, e.lowestLevel)(
            RecordField::LevelEnemyLevel, e.highestLevel);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const PileRecord& pile) {
    Fit fit;
    // The variable and location come first, then each entry's data and kind in list order.
    fit(RecordField::PileVariable, pile.variable)(RecordField::PileCell, pile.location);
    for (const PileEntry& e : pile.entries) fit(RecordField::PileEntryData, e.data)(RecordField::PileEntryKind, e.kind);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const NPCRecord& npc) {
    Fit fit;
    fit(RecordField::NPCName, npc.name)(RecordField::NPCImage, npc.image)(RecordField::NPCEvents, npc.events);
    fit(RecordField::NPCLocation, npc.location)(RecordField::NPCSpriteRow, npc.spriteRow);
    fit(RecordField::NPCAnimationColumn, npc.animationColumn);
    // The eight flags share one field rule and are checked in the listed order.
    for (const std::string* flag : {&npc.directPaste, &npc.manipPaste, &npc.visible, &npc.wanders, &npc.followsPlayer,
                                    &npc.warpFollow, &npc.evadesPlayer, &npc.animated})
        fit(RecordField::NPCFlag, *flag);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const MapFile& map) {
    Fit fit;
    // Special tiles are checked first, then every cell of the tile and passability lists under the
    // cell rule.
    fit.each(map.specialTiles);
    for (const std::vector<std::string>* cells : {&map.tiles, &map.passability})
        for (const std::string& cell : *cells) fit(RecordField::MapTileCell, cell);
    fit(RecordField::TextItem, map.unused2)(RecordField::TextItem, map.start)(RecordField::MapTune, map.tune);
    // When the edge item was read as none there are no edge names to check.
    if (map.screenWarps)
        for (const std::string* edge : {&map.screenWarps->top, &map.screenWarps->bottom, &map.screenWarps->left,
                                        &map.screenWarps->right})
            fit(RecordField::ScreenWarpMap, *edge);
    // The enemy list is folded in before the encounter rate, so a bad enemy key is reported ahead
    // of a bad rate.
    fit(MisfitOf(map.enemies))(RecordField::MapEncounterRate, map.encounterRate);
    fit(RecordField::TextItem, map.events)(RecordField::MapTileset, map.tileset);
    // Width, height and the unused items are GameValues, so they are checked only when they hold
    // text.
    fit(RecordField::TextItem, map.width)(RecordField::TextItem, map.height)(RecordField::TextItem, map.unused13);
    fit(RecordField::TextItem, map.night);
    fit.each(map.piles).each(map.npcs);
    fit(RecordField::MapExtra, map.extra);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const EventRecord& event) {
    Fit fit;
    // The trigger is checked by its text, then each condition's left side, operator and right
    // side.
    fit(RecordField::EventName, event.name)(RecordField::EventTrigger, event.trigger.text);
    for (const EventIf& c : event.conditions)
        fit(RecordField::EventConditionOperand, c.left)(RecordField::EventConditionOperand, c.op)(
            RecordField::EventConditionOperand, c.right);
    fit(RecordField::EventActions, event.actions);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const ShopArticle& article) {
    Fit fit;
    // The article's record and kind are checked first, then the price and the comment.
    fit(RecordField::ShopArticleName, article.article.record)(RecordField::ShopArticlePrice, article.article.kind);
    fit(RecordField::ShopArticlePrice, article.price)(RecordField::ShopArticleComment, article.comment);
    return fit.result();
}

namespace {

std::optional<Misfit> UnfitAction(const ChangeVariableAction& a) {
    // The operator is one of the three the editor writes, blanks included.
    return Fit()(RecordField::ChangeVariableName, a.name)(RecordField::ChangeVariableValue, a.value).result();
}

std::optional<Misfit> UnfitAction(const MessageAction& a) {
    return Fit()(RecordField::MessageSource, a.source)(RecordField::MessageText, a.text).result();
}

// The target map is checked first, then the x and y coordinates.
std::optional<Misfit> UnfitAction(const WarpAction& a) {
    return Fit()(RecordField::WarpActionMap, a.level)(RecordField::WarpActionCoordinate, a.x)(
               RecordField::WarpActionCoordinate, a.y)
        .result();
}

std::optional<Misfit> UnfitAction(const ShopAction& a) {
    Fit fit;
    // Articles are folded in before the three flags and the shop's name, welcome and picture.
    fit.each(a.articles);
    for (const std::string* flag : {&a.canRepair, &a.canSell, &a.canBuy}) fit(RecordField::ShopFlag, *flag);
    fit(RecordField::ShopName, a.shopName)(RecordField::ShopWelcome, a.welcome)(RecordField::ShopPicture, a.picture);
    return fit.result();
}

std::optional<Misfit> UnfitAction(const ObjectManipAction& a) {
    Fit fit;
    fit(RecordField::ObjectManipObject, a.object);
    // Each step text is checked in order, between the object and the delay.
    for (const ObjectStep& s : a.steps) fit(RecordField::ObjectManipStep, s.text);
    fit(RecordField::ObjectManipDelay, a.delay);
    return fit.result();
}

std::optional<Misfit> UnfitAction(const CombatAction& a) {
    // The enemy is checked first, then the defeat events and the victory events.
    return Fit()(RecordField::CombatEnemy, a.enemy)(RecordField::CombatEvents, a.defeatEvents)(
               RecordField::CombatEvents, a.victoryEvents)
        .result();
}

std::optional<Misfit> UnfitAction(const MultimediaAction& a) {
    // The music flag and path come first, then the sound flag and name.
    return Fit()(RecordField::MultimediaFlag, a.musicFlag)(RecordField::MultimediaMusicPath, a.musicPath)(
               RecordField::MultimediaFlag, a.soundFlag)(RecordField::MultimediaSoundName, a.soundName)
        .result();
}

std::optional<Misfit> UnfitAction(const GetInputAction& a) {
    Fit fit;
    fit(RecordField::GetInputQuestion, a.question);
    // Each answer is checked as its text, then its events.
    for (const PromptAnswer& answer : a.answers)
        fit(RecordField::GetInputAnswerText, answer.text)(RecordField::GetInputAnswerEvents, answer.events);
    return fit.result();
}

std::optional<Misfit> UnfitAction(const JournalEntry& a) {
    // The title, body and variable are checked in that order.
    return Fit()(RecordField::JournalTitle, a.title)(RecordField::JournalBody, a.body)(
               RecordField::JournalVariable, a.variable)
        .result();
}

}  // namespace

std::optional<Misfit> MisfitOf(const ActionData& action) {
    // std::visit calls the UnfitAction overload that matches the alternative the action holds.
    // Every alternative of ActionData needs such an overload, or this line does not compile.
    return std::visit([](const auto& a) { return UnfitAction(a); }, action);
}

std::optional<Misfit> MisfitOf(const EquipRecord& equip) {
    Fit fit;
    fit(RecordField::EquipmentType, equip.type)(RecordField::EquipmentName, equip.name);
    fit(RecordField::EquipmentPower, equip.power)(RecordField::EquipmentDurability, equip.durability);
    for (const BonusEntry& b : equip.bonuses)
        fit(RecordField::BonusName, b.name)(RecordField::BonusAmount, b.kind)(RecordField::BonusAmount, b.amount);
    fit(RecordField::EquipmentPicture, equip.picture);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const SkillRecord& skill) {
    Fit fit;
    fit(RecordField::SkillName, skill.name)(RecordField::SkillNumber, skill.cost)(RecordField::SkillNumber, skill.level);
    fit(RecordField::SkillKind, skill.kind)(RecordField::SkillNumber, skill.amount);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const ItemRecord& item) {
    Fit fit;
    fit(RecordField::ItemName, item.name)(RecordField::ItemUses, item.uses);
    for (const RequirementEntry& r : item.requirements)
        fit(RecordField::ItemRequirementVariable, r.variable)(RecordField::ItemRequirementValue, r.value);
    fit(RecordField::ItemEvents, item.events)(RecordField::ItemFlag, item.canDrop)(RecordField::ItemFlag,
                                                                                    item.combatCompatible);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const EnemyRecord& enemy) {
    Fit fit;
    fit(RecordField::EnemyName, enemy.name)(RecordField::EnemyClass, enemy.enemyClass);
    const auto stats = EnemyStatsFields();
    // Walks the field table of EnemyStatsFields. Entries with index 0 or 1 are skipped, and the
    // name and class are checked directly above. Index 18 takes the stored-picture rule and every
    // other entry the stat rule.
    for (const FieldDef<EnemyRecord>& def : stats) {
        if (def.index <= 1) continue;
        const std::string text = def.get(enemy);
        fit(def.index == 18 ? RecordField::EnemyStoredPicture : RecordField::EnemyStat, text);
    }
    fit.each(enemy.skills);
    // The enemy's skills are folded in before the rewards. Each reward is checked as its display
    // text, then its chance, then its kind.
    for (const ArticleEntry& r : enemy.rewards)
        fit(RecordField::EnemyReward, r.display)(RecordField::EnemyRewardChance, r.chance)(
            RecordField::EnemyRewardChance, r.kind);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const TilesetFile& tileset) {
    return Fit()(RecordField::TilesetPictureName, tileset.pictureName).result();
}

std::optional<Misfit> MisfitOf(const VantorRecord& vantor) {
    Fit fit;
    fit(RecordField::VantorName, vantor.name)(RecordField::VantorDescription, vantor.description);
    // The slot at VantorFileSlot::StartMap takes the start-map rule and every other file slot the
    // list-file rule.
    for (std::size_t i = 0; i < vantor.files.size(); ++i)
        fit(i == static_cast<std::size_t>(VantorFileSlot::StartMap) ? RecordField::VantorStartMap
                                                                   : RecordField::VantorListFile,
            vantor.files[i]);
    for (const std::string& race : vantor.races) fit(RecordField::VantorRace, race);
    fit(RecordField::VantorFlag, vantor.editableStats)(RecordField::VantorStartPoints, vantor.startPoints);
    // The base stats and the editable stat values are checked in turn, each list in its own order,
    // under one stat rule.
    for (const auto* stats : {&vantor.baseStats, &vantor.editableStatValues})
        for (const std::string& stat : *stats) fit(RecordField::VantorStat, stat);
    fit(RecordField::VantorLevelUpPoints, vantor.levelUpPoints)(RecordField::VantorFlag, vantor.editableName);
    fit(RecordField::VantorDefaultName, vantor.defaultName);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const SaveFile& save) {
    Fit fit;
    // Every character field and the pile remains share one rule; the later items are checked in
    // the listed order.
    for (const std::string& field : save.character.fields) fit(RecordField::SaveCharacterField, field);
    fit(RecordField::SaveCharacterField, save.character.pileRemains);
    fit(RecordField::TextItem, save.userVariables);
    for (const GameValue* v : {&save.weaponIsSword, &save.weaponIsFists, &save.weaponIsBow, &save.day,
                               &save.daysPassed, &save.usesImage, &save.playerSprite, &save.animationOn})
        fit(RecordField::TextItem, *v);
    fit(RecordField::TextItem, save.playerEquipment)(RecordField::TextItem, save.playerSkills);
    for (const std::string& bonus : save.bonuses) fit(RecordField::SaveBonusList, bonus);
    fit(RecordField::TextItem, save.playerItems)(RecordField::SavePlayerImage, save.playerImage);
    fit(RecordField::TextItem, save.journal);
    return fit.result();
}

std::optional<Misfit> MisfitOf(const InventoryEquipEntry& piece) {
    // The record is checked first, then the maximum durability and the kind.
    return Fit()(RecordField::CarriedEquipmentRecord, piece.record)(RecordField::CarriedEquipmentMaxDurability,
                                                                    piece.maxDurability)(
               RecordField::CarriedEquipmentKind, piece.kind)
        .result();
}

std::optional<std::string> UnfitFieldError(const std::optional<Misfit>& misfit) {
    // No misfit gives no error. Otherwise the overload taking the field and the character builds
    // the text.
    if (!misfit) return std::nullopt;
    return UnfitFieldError(misfit->field, misfit->character);
}

bool RefuseUnfit(const std::optional<std::string>& unfit, std::string* error) {
    // Returns true only when there is a refusal, and copies its text into `error` when `error` is
    // given. With no refusal `error` is left untouched.
    if (!unfit) return false;
    if (error) *error = *unfit;
    return true;
}

}  // namespace mv
