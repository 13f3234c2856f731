/*
 * Builds records of every file format from a byte source and checks each one survives being
 * written and parsed again. Draw is any type with Byte(), so the same run of bytes always yields
 * the same samples. The Sample functions fix the fields they do not vary and draw the rest through
 * Text, Cell and Count. The ReadsBack functions format a record into its file, parse it, and
 * compare. RefusedOrReadsBack puts the field table's verdict in front of that check.
 */
#pragma once
// Records with random field texts, and whether each reads back as written.
// The property tests draw from a seeded generator, the fuzz target from its
// input; both go through the same samples and the same checks: a record is
// either refused by the field table or comes back from its file whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/action_records.h"
#include "formats/carried_goods.h"
#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "formats/field_rules.h"
#include "formats/map_file.h"
#include "formats/record_fit.h"
#include "formats/save_file.h"
#include "formats/saved_event_file.h"
#include "formats/tileset_file.h"
#include "formats/vantor_file.h"

namespace mv::samples {

// The bytes that separate something somewhere, drawn as often as all the
// other 256 byte values together so that records break often enough.
inline constexpr std::string_view kSeparatorPool =
    "\":/,|\\*^;%`~@#=()!- \xD6\xD7\xF4\xC4\xA5\x83\xA7\xDC\xA3\r\n";

// Draw gives Byte(): the next byte, any of the 256 values.
template <class Draw>
std::string Text(Draw& draw, unsigned maxLength = 6) {
    // The length runs from 0 to maxLength inclusive, so empty texts occur. With the default 6, a
    // first byte of 200 gives 200 % 7 = 4 characters.
    const unsigned length = draw.Byte() % (maxLength + 1);
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        // Each character takes two bytes. A first byte under 128 (half the values) picks from the
        // pool with a second byte, so draws 10 then 3 give kSeparatorPool[3], a ",". Otherwise a
        // fresh byte is used as it is, and it may itself be a separator.
        if (draw.Byte() < 128) text += kSeparatorPool[draw.Byte() % kSeparatorPool.size()];
        else text += static_cast<char>(draw.Byte());
    }
    return text;
}

template <class Draw>
CellPosition Cell(Draw& draw) {
    // Both coordinates fall in 0..19. A braced list is worked out left to right, so x always takes
    // the first byte.
    return {static_cast<int>(draw.Byte() % 20), static_cast<int>(draw.Byte() % 20)};
}

template <class Draw>
std::size_t Count(Draw& draw, std::size_t most) {
    // Gives 0..most inclusive. For most 3, a byte of 9 gives 9 % 4 = 1.
    return draw.Byte() % (most + 1);
}

template <class Draw>
std::vector<std::string> Texts(Draw& draw, std::size_t most) {
    // The count is drawn before any of the texts, so it always takes the first byte.
    std::vector<std::string> texts(Count(draw, most));
    for (std::string& t : texts) t = Text(draw);
    return texts;
}

// ---- Records --------------------------------------------------------------

// Each draw is a statement of its own: the order in which a call's arguments
// are worked out differs between compilers, and the samples of a seed must not.
template <class Draw>
SpecialTileRecord SampleWarp(Draw& draw) {
    // Y is drawn before X but joined as "X;Y", so swapping these lines changes every seed's warps.
    const std::string arrivalY = Text(draw);
    const std::string arrivalX = Text(draw);
    const std::string map = Text(draw);
    const CellPosition cell = Cell(draw);
    // The arrival is written "x;y". For example, X "3" and an empty Y give "3;".
    return SpecialTileRecord::Warp(cell, map, arrivalX + ";" + arrivalY);
}

template <class Draw>
SpecialTileRecord SampleMessageTile(Draw& draw) {
    const std::string source = Text(draw);
    const std::string text = Text(draw);
    const CellPosition cell = Cell(draw);
    // Activation is always touch; only the cell, the text and the source vary.
    return SpecialTileRecord::Message(cell, text, SpecialTileRecord::kTouchActivation, source);
}

template <class Draw>
LevelEnemyList SampleLevelEnemies(Draw& draw) {
    // Up to three entries, each of three texts drawn in order through the braced list.
    LevelEnemyList list(Count(draw, 3));
    for (LevelEnemyEntry& e : list) e = {Text(draw), Text(draw), Text(draw)};
    return list;
}

template <class Draw>
PileEntry SamplePileEntry(Draw& draw) {
    // The name is drawn first; the low bit of the next byte picks item (odd) or equipment (even).
    return {Text(draw), draw.Byte() % 2 ? PileEntry::kItem : PileEntry::kEquipment};
}

template <class Draw>
PileRecord SamplePile(Draw& draw) {
    PileRecord pile;
    // The pile variable always starts with "&", as the action samples' variables do.
    pile.variable = "&" + Text(draw);
    pile.entries.resize(Count(draw, 3));
    for (PileEntry& e : pile.entries) e = SamplePileEntry(draw);
    // The location is drawn after all entries and stored as the cell's built text.
    pile.location = Cell(draw).Build();
    return pile;
}

template <class Draw>
NPCRecord SampleNPC(Draw& draw) {
    NPCRecord npc;
    npc.name = Text(draw);
    npc.image = "\\images\\" + Text(draw);
    npc.events = Text(draw);
    // Only name, image and events come from draw; every other field takes a fixed value.
    npc.directPaste = "False";
    npc.manipPaste = "True";
    npc.location = "3;4";
    npc.spriteRow = "0";
    npc.visible = npc.wanders = npc.followsPlayer = npc.warpFollow = npc.evadesPlayer = npc.animated = "0";
    npc.animationColumn = "1";
    return npc;
}

template <class Draw>
ScreenWarps SampleScreenWarps(Draw& draw) {
    // Four texts, drawn in the order of the braced list.
    return {Text(draw), Text(draw), Text(draw), Text(draw)};
}

template <class Draw>
EquipRecord SampleEquip(Draw& draw) {
    EquipRecord r;
    r.type = "Sword";
    r.name = Text(draw);
    r.power = Text(draw);
    r.durability = Text(draw);
    // Up to two bonuses, each with a fixed "0" in its middle field.
    r.bonuses.resize(Count(draw, 2));
    for (BonusEntry& b : r.bonuses) b = {Text(draw), "0", Text(draw)};
    r.picture = "\\images\\" + Text(draw);
    return r;
}

template <class Draw>
SkillRecord SampleSkill(Draw& draw) {
    // The fourth field is always "Dam"; the other four are drawn in order.
    return {Text(draw), Text(draw), Text(draw), "Dam", Text(draw)};
}

template <class Draw>
ItemRecord SampleItem(Draw& draw) {
    ItemRecord r;
    r.name = Text(draw);
    r.uses = Text(draw);
    r.requirements.resize(Count(draw, 2));
    // Each requirement's variable starts with "&"; its value is drawn after it.
    for (RequirementEntry& q : r.requirements) q = {"&" + Text(draw), Text(draw)};
    r.events = "\\events\\" + Text(draw);
    r.canDrop = "1";
    r.combatCompatible = "0";
    return r;
}

template <class Draw>
EnemyRecord SampleEnemy(Draw& draw) {
    EnemyRecord r;
    r.name = Text(draw);
    r.enemyClass = "Warrior";
    r.hitPoints = Text(draw);
    r.weaponClass = "2";
    r.gold = Text(draw);
    // The picture goes in through setPicturePath, not by direct assignment to a field.
    r.setPicturePath("\\images\\enemies\\" + Text(draw));
    r.canFlee = "1";
    // At most one skill. Each reward has fixed "50" and "3" after its drawn text.
    r.skills.resize(Count(draw, 1));
    for (SkillRecord& s : r.skills) s = SampleSkill(draw);
    r.rewards.resize(Count(draw, 2));
    for (ArticleEntry& a : r.rewards) a = {Text(draw), "50", "3"};
    return r;
}

template <class Draw>
ShopArticle SampleShopArticle(Draw& draw) {
    // The byte picks equipment, skill or item. Each article comes from its list record's Build
    // with a fixed price of "10", "20" or "30".
    switch (draw.Byte() % 3) {
        case 0: return ShopArticle::ForEquipment(SampleEquip(draw).Build(), "10", Text(draw));
        case 1: return ShopArticle::ForSkill(SampleSkill(draw).Build(), "20", Text(draw));
        default: return ShopArticle::ForItem(SampleItem(draw).Build(), "30", Text(draw));
    }
}

template <class Draw>
ActionData SampleAction(Draw& draw) {
    // Case n builds the ActionData alternative the action tests list with index n: 0 change
    // variable through 8 journal.
    switch (draw.Byte() % 9) {
        case 0: return ChangeVariableAction{"&" + Text(draw), std::string(ChangeVariableAction::kSet), Text(draw)};
        case 1: return MessageAction{Text(draw), Text(draw)};
        case 2: return WarpAction{"\\maps\\" + Text(draw), Text(draw), Text(draw)};
        case 3: {
            ShopAction shop;
            // The 1 + keeps at least one article, so a shop has 1 to 3.
            shop.articles.resize(1 + Count(draw, 2));
            for (ShopArticle& a : shop.articles) a = SampleShopArticle(draw);
            shop.canRepair = shop.canSell = shop.canBuy = "1";
            shop.shopName = Text(draw);
            shop.welcome = Text(draw);
            shop.picture = "\\images\\" + Text(draw);
            return shop;
        }
        case 4: {
            // Steps start empty, then get a fixed "Move Up" and a "Change Image" step carrying a
            // drawn argument; the delay is fixed at "200".
            ObjectManipAction move{Text(draw), {}, "200"};
            move.steps.push_back({"Move Up"});
            move.steps.push_back(ObjectStep::WithArgument("Change Image", Text(draw)));
            return move;
        }
        case 5: return CombatAction{Text(draw), Text(draw), Text(draw)};
        case 6: return MultimediaAction{"True", "\\sfx\\" + Text(draw), "False", Text(draw)};
        case 7: {
            GetInputAction prompt{Text(draw), {}};
            // A prompt may have no answers at all, up to two.
            prompt.answers.resize(Count(draw, 2));
            for (PromptAnswer& a : prompt.answers) a = {Text(draw), Text(draw)};
            return prompt;
        }
        default: return JournalEntry{Text(draw), Text(draw), Text(draw)};
    }
}

template <class Draw>
EventRecord SampleEvent(Draw& draw, std::vector<ActionData>& actions) {
    EventRecord event;
    event.name = Text(draw);
    event.trigger = EventTrigger::Tile(Cell(draw).x, Cell(draw).y);
    event.conditions.resize(Count(draw, 2));
    for (EventIf& c : event.conditions) c = {Text(draw), "==", Text(draw)};
    // actions is the caller's out-parameter and holds 1 to 3 entries. Each is kept both as data
    // and as encoded text, so EventReadsBack can compare every parsed action with the data it came
    // from.
    actions.resize(1 + Count(draw, 2));
    ActionList list;
    for (ActionData& a : actions) {
        a = SampleAction(draw);
        list.actions.push_back(EventAction::From(a));
    }
    // event.actions holds the built text of the whole list, not the data.
    event.actions = list.Build();
    return event;
}

template <class Draw>
VantorRecord SampleVantor(Draw& draw) {
    VantorRecord v;
    v.name = Text(draw);
    v.description = Text(draw);
    // Every file entry gets the "\config\" prefix ahead of its drawn text.
    for (std::string& f : v.files) f = "\\config\\" + Text(draw);
    v.races = Texts(draw, 3);
    v.editableStats = "1";
    v.startPoints = Text(draw);
    // Every stat, 0 up to kVantorStatCount - 1, gets base "5" and editable "2".
    for (std::size_t i = 0; i < kVantorStatCount; ++i) {
        v.setBaseStat(static_cast<VantorStat>(i), "5");
        v.setEditableStat(static_cast<VantorStat>(i), "2");
    }
    v.levelUpPoints = Text(draw);
    v.editableName = "1";
    v.defaultName = Text(draw);
    return v;
}

template <class Draw>
InventoryEquipEntry SampleCarriedPiece(Draw& draw) {
    InventoryEquipEntry e = InventoryEquipEntry::FromListRecord(SampleEquip(draw).Build());
    e.maxDurability = Text(draw);
    // Three byte values in four give kind "1"; a byte divisible by 4, such as 8, draws a text
    // instead.
    e.kind = draw.Byte() % 4 ? "1" : Text(draw);
    return e;
}

template <class Draw>
SaveFile SampleSave(Draw& draw) {
    SaveFile s;
    // Each character field is "1", except in the one case in four where a text is drawn.
    for (std::string& f : s.character.fields) f = draw.Byte() % 4 == 0 ? Text(draw) : "1";
    // Half the saves get a pile remainder: a map path and "1;2" wrapped in separator bytes.
    if (draw.Byte() % 2) s.character.pileRemains = "\xC4\\maps\\" + Text(draw) + "|1;2|\x83" + Text(draw);
    // With a remainder drawn this is kFieldCount + 1; without one, kFieldCount.
    s.character.fieldsRead = CharacterString::kFieldCount + (s.character.pileRemains.empty() ? 0 : 1);
    s.userVariables = "|" + Text(draw) + "=" + Text(draw);
    s.weaponIsSword = s.weaponIsBow = GameValue::Truth(false);
    s.weaponIsFists = s.day = s.usesImage = s.animationOn = GameValue::Truth(true);
    s.daysPassed = GameValue::Number(3);
    s.playerSprite = GameValue::Number(0);
    std::vector<InventoryEquipEntry> pieces(Count(draw, 2));
    for (InventoryEquipEntry& e : pieces) e = SampleCarriedPiece(draw);
    s.playerEquipment = BuildPlayerEquipment(pieces);
    std::vector<SkillRecord> skills(Count(draw, 2));
    for (SkillRecord& k : skills) k = SampleSkill(draw);
    s.playerSkills = BuildSkillList(skills);
    // Each bonus is empty two times in three.
    for (std::string& b : s.bonuses) b = draw.Byte() % 3 == 0 ? Text(draw) : "";
    std::vector<ItemRecord> items(Count(draw, 2));
    for (ItemRecord& i : items) i = SampleItem(draw);
    s.playerItems = BuildPlayerItems(items);
    s.playerImage = "\\images\\" + Text(draw);
    // The journal is a built JournalEntry with a separator byte placed before it.
    s.journal = "\xA3" + JournalEntry{Text(draw), Text(draw), Text(draw)}.Build();
    return s;
}

// ---- Reading back ---------------------------------------------------------

// A map holding the objects, written and read again.
inline std::optional<MapFile> MapReadBack(const MapFile& map) { return ParseMapFile(FormatMapFile(map)); }

// b may carry more fields than a. Only a's fields are compared, after the kinds match.
inline bool SameSpecialTile(const SpecialTileRecord& a, const SpecialTileRecord& b) {
    // A tile reads back with at least four fields; the written ones must match.
    if (a.kind != b.kind || b.fields.size() < a.fields.size()) return false;
    for (std::size_t i = 0; i < a.fields.size(); ++i)
        if (a.fields[i] != b.fields[i]) return false;
    return true;
}

inline bool SpecialTileReadsBack(const SpecialTileRecord& tile) {
    // A fresh 18 by 17 level holding only this tile; exactly one tile must come back.
    MapFile map = MapFile::NewLevel(18, 17);
    map.specialTiles = {tile};
    const std::optional<MapFile> back = MapReadBack(map);
    return back && back->specialTiles.size() == 1 && SameSpecialTile(tile, back->specialTiles[0]);
}

inline bool LevelEnemiesReadBack(const LevelEnemyList& list, const std::string& rate) {
    MapFile map = MapFile::NewLevel(18, 17);
    map.enemies = list;
    map.encounterRate = rate;
    const std::optional<MapFile> back = MapReadBack(map);
    // The list is checked twice: inside a map together with its encounter rate, and alone in an
    // enemy-set file.
    const std::optional<LevelEnemyList> set = ParseEnemySetFile(FormatEnemySetFile(list));
    return back && back->enemies == list && back->encounterRate == rate && set && *set == list;
}

inline bool MapObjectsReadBack(const MapFile& map) {
    const std::optional<MapFile> back = MapReadBack(map);
    // Only piles, NPCs and screen warps are compared; the map's other parts are not checked here.
    return back && back->piles == map.piles && back->npcs == map.npcs && back->screenWarps == map.screenWarps;
}

// The event from a saved-event file and from a map's event list, each of its
// actions read as the kind it was written as.
inline bool EventReadsBack(const EventRecord& event, const std::vector<ActionData>& actions) {
    // Three checks. The saved-event file must give the event back whole. The map's event list must
    // hold exactly that event. Each action must parse from event.actions into the data it was
    // built from.
    const std::optional<EventRecord> saved = ParseSavedEventFile(FormatSavedEventFile(event));
    MapFile map = MapFile::NewLevel(18, 17);
    map.events = EventList{{event}}.Build();
    const std::optional<MapFile> back = MapReadBack(map);
    if (!saved || !back || !(*saved == event)) return false;
    const EventList list = EventList::Parse(back->events);
    if (list.events.size() != 1 || !(list.events[0] == event)) return false;
    // This parses the original event's action text, so it tests the action encoding itself,
    // independent of either file.
    const ActionList read = ActionList::Parse(event.actions);
    if (read.actions.size() != actions.size()) return false;
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (read.actions[i].Read() != std::optional<ActionData>(actions[i])) return false;
    return true;
}

template <class Record, class Parse, class Build>
bool ListReadsBack(const Record& record, Build build, Parse parse) {
    // The record goes into a one-element list, then into a content-list file; the file's text is
    // parsed back into records, and exactly one equal record must result.
    const std::optional<std::string> text = ParseContentListFile(FormatContentListFile(build(std::vector{record})));
    if (!text) return false;
    const std::vector<Record> back = parse(*text);
    return back.size() == 1 && back[0] == record;
}

inline bool EquipReadsBack(const EquipRecord& r) { return ListReadsBack(r, BuildEquipList, ParseEquipList); }
inline bool SkillReadsBack(const SkillRecord& r) { return ListReadsBack(r, BuildSkillList, ParseSkillList); }
inline bool ItemReadsBack(const ItemRecord& r) { return ListReadsBack(r, BuildItemList, ParseItemList); }
inline bool EnemyReadsBack(const EnemyRecord& r) { return ListReadsBack(r, BuildEnemyList, ParseEnemyList); }

inline bool CarriedPieceReadsBack(const InventoryEquipEntry& e) {
    // One piece built into equipment text must parse back to exactly that one piece.
    return ParsePlayerEquipment(BuildPlayerEquipment({e})) == std::vector{e};
}
inline bool CarriedItemReadsBack(const ItemRecord& r) { return ParsePlayerItems(BuildPlayerItems({r})) == std::vector{r}; }

// The tileset, Vantor and save checks compare the whole parsed file with the original.
inline bool TilesetReadsBack(const TilesetFile& t) { return ParseTilesetFile(FormatTilesetFile(t)) == t; }
inline bool VantorReadsBack(const VantorRecord& v) { return ParseVantorFile(FormatVantorFile(v)) == v; }
inline bool SaveReadsBack(const SaveFile& s) { return ParseSaveFile(FormatSaveFile(s)) == s; }

// Either the table refuses the record or it reads back.
template <class Record, class ReadsBack>
bool RefusedOrReadsBack(const Record& record, ReadsBack readsBack) {
    // Because || short-circuits, a record the table refuses is never written or read.
    return UnfitField(record).has_value() || readsBack(record);
}

}  // namespace mv::samples
