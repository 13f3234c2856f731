// The generated data files, read back with the formats readers: every file
// reads, writes back to the same bytes, and every path, event, enemy or
// article a record names is there, so the starter adventure has no dangling
// reference.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <variant>

#include "editor/events/saved_event_io.h"
#include "formats/action_records.h"
#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "formats/event_records.h"
#include "formats/map_file.h"
#include "formats/numbers.h"
#include "formats/saved_event_file.h"
#include "formats/tileset_file.h"
#include "formats/vantor_file.h"
#include "platform/system/random.h"
#include "player/shop_prices.h"
#include "player/shop_trade.h"
#include "tests/tools/generated_folder.h"
#include "tools/assetgen/asset_paths.h"
#include "tools/assetgen/starter_adventure.h"
#include "tools/assetgen/tileset_layout.h"

namespace mv::assetgen {
namespace {

using testing::Generated;

// An empty stored path counts as missing rather than naming the folder itself. Any other path must
// name a regular file, so a directory of that name does not pass.
bool Exists(const std::string& storedPath) {
    return !storedPath.empty() && std::filesystem::is_regular_file(Generated().File(storedPath));
}

// A file that cannot be read, or a list that does not parse, is reported as a test failure naming
// the file. In that case the result is empty text, so later lookups find nothing instead of
// failing harder.
std::string ReadList(ContentListKind kind) {
    auto bytes = ReadFileBytes(Generated().File(std::string(DefaultListFile(kind))));
    EXPECT_TRUE(bytes.has_value()) << DefaultListFile(kind);
    auto text = bytes ? ParseContentListFile(*bytes) : std::nullopt;
    EXPECT_TRUE(text.has_value()) << DefaultListFile(kind);
    return text.value_or("");
}

// Each member reads its list file when a Lists is built. TheLists keeps the one instance that
// every check shares.
struct Lists {
    std::string equipment = ReadList(ContentListKind::Equipment);
    std::string skills = ReadList(ContentListKind::Skills);
    std::string enemies = ReadList(ContentListKind::Enemies);
    std::string items = ReadList(ContentListKind::Items);

    // Chooses the list by article kind and looks the key up the way the list's own finder does.
    // Any kind outside the three handled cases is reported as absent.
    bool HasArticle(const std::string& key, ArticleKind kind) const {
        switch (kind) {
        case ArticleKind::Equipment: return FindListRecord(ContentListKind::Equipment, equipment, key).has_value();
        case ArticleKind::Skill: return FindListRecord(ContentListKind::Skills, skills, key).has_value();
        case ArticleKind::Item: return FindListRecord(ContentListKind::Items, items, key).has_value();
        }
        return false;
    }
    bool HasEnemy(const std::string& key) const {
        return FindListRecord(ContentListKind::Enemies, enemies, key).has_value();
    }
};

// Built once, on first use, so the four list files are read a single time per test run.
const Lists& TheLists() {
    static const Lists lists;
    return lists;
}

// Checks every reference an action list makes. `callable` holds the names of
// the Call Activation events in reach (a map's, or none for a saved event);
// `npcs` the names of the map's NPCs. Each action kind seen is added to `kinds`.
class ReferenceCheck {
public:
    // callable and npcs are taken by value and moved in, so callers may pass temporaries such as
    // {}.
    ReferenceCheck(std::set<std::string> callable, std::set<std::string> npcs)
        : callable_(std::move(callable)), npcs_(std::move(npcs)) {}

    std::set<std::string> kinds;
    std::set<std::string> steps;  // the Move steps used
    std::set<std::string> walkers;  // "player", "npc": who a Move script walks a cell
    std::set<std::string> pagedMessages;  // where a message turns to a second page
    std::set<std::string> promptKinds;  // "typed", "index", "events"

    // A saved event named here is checked as well, once.
    void Refs(const std::string& list, const std::string& where) {
        // A reference that is a saved-event path is read and its actions are checked; any other
        // reference must name a callable event of the map. savedEvents_ makes sure a file is
        // checked only once, even when several lists name it. This also stops saved events that
        // name each other from recursing without end.
        for (const std::string& ref : EventRefList::Parse(list).refs) {
            if (EventRefList::IsSavedEventPath(ref)) {
                auto event = ReadSavedEventFile(Generated().File(ref));
                EXPECT_TRUE(event.has_value()) << where << ": " << ref;
                if (event && savedEvents_.insert(ref).second) Actions(*event, ref);
            } else {
                EXPECT_TRUE(callable_.count(ref)) << where << ": no event named " << ref;
            }
        }
    }

    // Each action is read into its typed form and dispatched by std::visit to the matching Check
    // overload. An unreadable action makes ASSERT_TRUE return from Actions, so the rest of that
    // event goes unchecked.
    void Actions(const EventRecord& event, const std::string& where) {
        for (const EventAction& action : ActionList::Parse(event.actions).actions) {
            std::string at = where + " / " + event.name;
            auto data = action.Read();
            ASSERT_TRUE(data.has_value()) << at << ": unreadable action " << action.text;
            kinds.insert(std::string(ActionKindName(*data)));
            std::visit([&](const auto& a) { Check(a, at); }, *data);
        }
    }

private:
    // A variable name must start with '&'. An empty name yields an empty substr, which fails this
    // check too.
    void Check(const ChangeVariableAction& a, const std::string& at) const {
        EXPECT_EQ(a.name.substr(0, 1), "&") << at;
    }
    // A '&' in the text is where the message turns to a second page, and the place is recorded so
    // the map test can require at least one.
    void Check(const MessageAction& a, const std::string& at) {
        EXPECT_FALSE(a.text.empty()) << at;
        if (a.text.find('&') != std::string::npos) pagedMessages.insert(at);
    }
    void Check(const WarpAction& a, const std::string& at) const { EXPECT_TRUE(Exists(a.level)) << at << ": " << a.level; }
    // A shop may have no picture, but a picture it names must exist. Each article's key is worked
    // out the way its list keys records: EquipKey or SkillKey for equipment and skills, and the
    // plain name for items.
    void Check(const ShopAction& a, const std::string& at) const {
        EXPECT_FALSE(a.articles.empty()) << at;
        EXPECT_TRUE(a.picture.empty() || Exists(a.picture)) << at << ": " << a.picture;
        for (const ShopArticle& article : a.articles) {
            auto kind = ArticleKindFromField(article.article.kind);
            ASSERT_TRUE(kind.has_value()) << at;
            std::string key;
            std::string record = article.ContentRecord();
            if (*kind == ArticleKind::Equipment) key = EquipKey(EquipRecord::Parse(record));
            else if (*kind == ArticleKind::Skill) key = SkillKey(SkillRecord::Parse(record));
            else key = ItemRecord::Parse(record).name;
            EXPECT_TRUE(TheLists().HasArticle(key, *kind)) << at << ": shop sells unknown " << key;
        }
    }
    // The moved object must be the player or one of this map's NPCs. Each step name must match one
    // entry of kObjectStepNames, and steps beginning with "Move " record whether the player or an
    // NPC walks.
    void Check(const ObjectManipAction& a, const std::string& at) {
        EXPECT_TRUE(a.object == ObjectManipAction::kPlayer || npcs_.count(a.object)) << at << ": moves " << a.object;
        for (const ObjectStep& step : a.steps) {
            steps.insert(step.Name());
            if (step.Name().rfind("Move ", 0) == 0)
                walkers.insert(a.object == ObjectManipAction::kPlayer ? "player" : "npc");
            bool known = false;
            for (const ObjectStepName& n : kObjectStepNames) known |= step.Name() == n.text;
            EXPECT_TRUE(known) << at << ": step " << step.text;
        }
    }
    // The enemy must be in the enemy list. The defeat and victory reference lists are then
    // followed like any other event references, including saved events.
    void Check(const CombatAction& a, const std::string& at) {
        EXPECT_TRUE(TheLists().HasEnemy(a.enemy)) << at << ": enemy " << a.enemy;
        Refs(a.defeatEvents, at);
        Refs(a.victoryEvents, at);
    }
    // The music is checked by its full stored path, while a sound is looked for by name under
    // \sfx\.
    void Check(const MultimediaAction& a, const std::string& at) const {
        if (a.ChangesMusic()) {
            EXPECT_TRUE(Exists(a.musicPath)) << at << ": " << a.musicPath;
        }
        if (a.PlaysSound()) {
            EXPECT_TRUE(Exists("\\sfx\\" + a.soundName)) << at << ": " << a.soundName;
        }
    }
    // A prompt with no answers takes typed input. An answer that stores its index names no events,
    // so only the other answers' event lists are followed.
    void Check(const GetInputAction& a, const std::string& at) {
        if (a.answers.empty()) promptKinds.insert("typed");
        for (const PromptAnswer& answer : a.answers) {
            promptKinds.insert(answer.StoresIndex() ? "index" : "events");
            if (!answer.StoresIndex()) Refs(answer.events, at);
        }
    }
    void Check(const JournalEntry& a, const std::string& at) const { EXPECT_FALSE(a.title.empty()) << at; }

    std::set<std::string> callable_;
    std::set<std::string> npcs_;
    std::set<std::string> savedEvents_;
};

// A file that cannot be read returns nullopt without a failure here, so the caller's ASSERT
// reports it. A file that reads but fails to parse is reported with the parser's error, and a
// parsed map must format back to exactly its bytes.
std::optional<MapFile> ReadMap(const std::string& storedPath) {
    std::string error;
    auto bytes = ReadFileBytes(Generated().File(storedPath));
    if (!bytes) return std::nullopt;
    auto map = ParseMapFile(*bytes, &error);
    EXPECT_TRUE(map.has_value()) << storedPath << ": " << error;
    if (map) {
        EXPECT_EQ(FormatMapFile(*map), *bytes) << storedPath << " does not write back the same";
    }
    return map;
}

// Bounds are tested before the passability list is indexed. For example, x equal to the width is
// off the map and false, and a cell whose passability entry is not "1" cannot be stood on.
bool Walkable(const MapFile& map, int x, int y) {
    return x >= 0 && y >= 0 && x < map.widthValue() && y < map.heightValue() &&
           map.passability[map.cellIndex(x, y)] == "1";
}

// Each list must also build back to the exact text it was parsed from.
TEST(GeneratedData, ListsReadAndNameOnlyWhatExists) {
    const Lists& lists = TheLists();
    auto equipment = ParseEquipList(lists.equipment);
    auto skills = ParseSkillList(lists.skills);
    auto items = ParseItemList(lists.items);
    auto enemies = ParseEnemyList(lists.enemies);
    EXPECT_EQ(BuildEquipList(equipment), lists.equipment);
    EXPECT_EQ(BuildSkillList(skills), lists.skills);
    EXPECT_EQ(BuildItemList(items), lists.items);
    EXPECT_EQ(BuildEnemyList(enemies), lists.enemies);

    std::set<EquipType> types;
    for (const EquipRecord& e : equipment) {
        ASSERT_TRUE(e.equipType().has_value()) << e.name;
        types.insert(*e.equipType());
        EXPECT_TRUE(Exists(e.picture)) << e.name << ": " << e.picture;
    }
    EXPECT_EQ(types.size(), kEquipTypes.size() - 1);  // every type a creator can pick except bare fists

    std::set<SkillKind> skillKinds;
    for (const SkillRecord& s : skills) skillKinds.insert(s.skillKind().value());
    EXPECT_EQ(skillKinds.size(), 3u);

    // Item events are saved events that belong to no map, so no Call Activation events or NPCs are
    // in their reach.
    ReferenceCheck noCalls({}, {});
    for (const ItemRecord& item : items) {
        EXPECT_FALSE(item.eventPaths().empty()) << item.name;
        for (const std::string& path : item.eventPaths()) {
            auto event = ReadSavedEventFile(Generated().File(path));
            ASSERT_TRUE(event.has_value()) << item.name << ": " << path;
            noCalls.Actions(*event, path);
        }
    }

    std::set<EnemyClass> classes;
    for (const EnemyRecord& e : enemies) {
        classes.insert(e.classKind().value());
        EXPECT_TRUE(Exists(e.picturePath())) << e.name << ": " << e.picturePath();
        // A reward's display text is used as its key in the list of its own article kind.
        for (const ArticleEntry& reward : e.rewards)
            EXPECT_TRUE(lists.HasArticle(reward.display, reward.articleKind().value())) << e.name << ": " << reward.display;
    }
    EXPECT_EQ(classes.size(), 3u);
}

TEST(GeneratedData, EverySavedEventLoadsIntoTheEventEditor) {
    const auto folder = Generated().File("\\events");
    const auto files = testing::FilesUnder(folder);
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        // The streamed message is built only when the check fails, so std::get reads the error
        // text only when the variant holds it.
        const auto loaded = LoadSavedEvent(folder / file, 200, 200);  // into the largest level
        EXPECT_TRUE(std::holds_alternative<EventRecord>(loaded))
            << file << ": " << std::get<std::string>(loaded);
    }
}

TEST(GeneratedData, TilesetFileNamesItsPictureAndBlocksWater) {
    auto tileset = ReadTilesetFile(Generated().File("\\tilesets\\default.mvt"));
    ASSERT_TRUE(tileset.has_value());
    EXPECT_TRUE(Exists(TilesetPicturePath(tileset->pictureName)));
    EXPECT_EQ(tileset->value(0, 0), kTilePassable);       // grass: what a new map is painted with
    EXPECT_EQ(tileset->value(0, 2), kTileImpassable);     // water
}

// Every file the vantor lists must exist, and at least two races must be offered.
TEST(GeneratedData, VantorAndEnemySetsPointAtRealFiles) {
    auto vantor = ReadVantorFile(Generated().File(starter::kVantor));
    ASSERT_TRUE(vantor.has_value());
    for (const std::string& file : vantor->files) EXPECT_TRUE(Exists(file)) << file;
    EXPECT_GE(vantor->racesOffered().size(), 2u);
    EXPECT_TRUE(vantor->statsEditable());
    // The preset points already add up to the start points, so "Create!" works at once.
    double preset = 0;
    // Sums the editable value of each stat, from index 0 up to kVantorStatCount.
    for (size_t i = 0; i < kVantorStatCount; ++i) preset += vantor->editableStat(static_cast<VantorStat>(i));
    EXPECT_EQ(preset, vantor->startPointsValue());

    // Each enemy set must be non-empty and must name only enemies from the enemy list.
    for (const char* set : {starter::kMeadowEnemySet, starter::kMineEnemySet}) {
        std::string error;
        auto list = ReadEnemySetFile(Generated().File(set), &error);
        ASSERT_TRUE(list.has_value()) << set << ": " << error;
        EXPECT_FALSE(list->empty());
        for (const LevelEnemyEntry& e : *list) EXPECT_TRUE(TheLists().HasEnemy(e.key)) << set << ": " << e.key;
    }
}

// A new character meets what the adventure promises, slimes and giant rats
// first; each enemy comes from the level it is meant for on, on the map and
// in its enemy set alike.
TEST(GeneratedData, EncountersFitTheLevelEachEnemyIsMeantFor) {
    // level is a double because appliesToLevel is called with it directly.
    struct Case {
        const char* map;
        const char* set;
        double level;
        std::vector<std::string> keys;
    };
    // keys are the map's enemies that apply at that level, in the map's own order. For example, at
    // level 12 the meadow has lost the slime and rat and gained Bandit-Both.
    const Case cases[] = {
        {starter::kMeadowMap, starter::kMeadowEnemySet, 1, {"Slime-Warrior", "Giant Rat-Warrior"}},
        {starter::kMeadowMap, starter::kMeadowEnemySet, 3,
         {"Slime-Warrior", "Giant Rat-Warrior", "Wolf-Warrior", "Goblin-Warrior"}},
        {starter::kMeadowMap, starter::kMeadowEnemySet, 12, {"Wolf-Warrior", "Goblin-Warrior", "Bandit-Both"}},
        {starter::kMineMap, starter::kMineEnemySet, 1, {"Goblin-Warrior", "Giant Rat-Warrior"}},
        {starter::kMineMap, starter::kMineEnemySet, 2,
         {"Goblin-Warrior", "Giant Rat-Warrior", "Goblin Shaman-Mage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " at level " + std::to_string(c.level));
        auto map = ReadMap(c.map);
        ASSERT_TRUE(map.has_value());
        auto set = ReadEnemySetFile(Generated().File(c.set));
        ASSERT_TRUE(set.has_value());
        // The enemy set file and the map's own enemy list must be equal entry for entry.
        EXPECT_EQ(*set, map->enemies);
        std::vector<std::string> fitting;
        for (const LevelEnemyEntry& e : map->enemies)
            if (e.appliesToLevel(c.level)) fitting.push_back(e.key);
        // Vectors are compared, so the order in which the map lists its enemies matters too.
        EXPECT_EQ(fitting, c.keys);
    }
}

TEST(GeneratedData, StarterMapsHaveNoDanglingReferenceAndUseEveryActionKind) {
    std::set<std::string> kinds, promptKinds;
    int nightMaps = 0, mapsWithEncounters = 0;
    std::set<std::string> npcMoves, walkers;
    std::size_t pagedMessages = 0;
    for (const char* path : {starter::kVillageMap, starter::kMeadowMap, starter::kMineMap}) {
        SCOPED_TRACE(path);
        auto map = ReadMap(path);
        ASSERT_TRUE(map.has_value());
        const int w = map->widthValue(), h = map->heightValue();
        EXPECT_GE(w, 18);
        EXPECT_LE(w, 200);
        EXPECT_GE(h, 17);
        EXPECT_LE(h, 200);
        // There is one tile entry more per row and per column than the map size. For example, an
        // 18 x 17 map holds 19 * 18 = 342 tiles.
        EXPECT_EQ(map->tiles.size(), static_cast<size_t>((w + 1) * (h + 1)));
        CellPosition start = map->startCell();
        EXPECT_TRUE(Walkable(*map, start.x, start.y)) << "start " << map->start;

        auto tilesetFile = TilesetFilePathFor(map->tileset);
        ASSERT_TRUE(tilesetFile.has_value());
        EXPECT_TRUE(Exists(*tilesetFile));
        EXPECT_TRUE(Exists(map->tune)) << map->tune;
        // Accumulated across the three maps; at the end, exactly one must be a night map.
        nightMaps += map->nightValue();

        for (const LevelEnemyEntry& e : map->enemies) EXPECT_TRUE(TheLists().HasEnemy(e.key)) << e.key;
        // A map counts as having encounters only when it lists enemies and its encounter rate is
        // above zero.
        if (!map->enemies.empty() && NumberOf(map->encounterRate) > 0) ++mapsWithEncounters;

        for (const SpecialTileRecord& s : map->specialTiles) {
            if (!s.isWarp()) continue;
            auto target = ReadMap(s.targetMap());
            ASSERT_TRUE(target.has_value()) << s.targetMap();
            // An arrival containing "SL" means the target map's start cell; otherwise the arrival
            // text is parsed as a cell.
            CellPosition arrival = s.arrival().find("SL") != std::string::npos ? target->startCell()
                                                                                : CellPosition::Parse(s.arrival());
            EXPECT_TRUE(Walkable(*target, arrival.x, arrival.y)) << "warp to " << s.targetMap() << " " << s.arrival();
        }

        // Walking off an edge arrives in the same row or column of the map
        // beyond; wherever the edge can be reached, the arrival can be stood on.
        const ScreenWarps edges = map->screenWarps.value_or(ScreenWarps{});
        // target refers into edges, which outlives the loop below.
        struct Edge {
            const std::string& target;
            bool horizontal;
            int fixed;
        };
        // The top and bottom edges are rows 0 and h-1, walked across x. The left and right edges
        // are columns 0 and w-1, walked down y. An edge with an empty target leads nowhere and is
        // skipped.
        for (const Edge& e : {Edge{edges.top, true, 0}, Edge{edges.bottom, true, h - 1}, Edge{edges.left, false, 0},
                              Edge{edges.right, false, w - 1}}) {
            if (e.target.empty()) continue;
            auto beyond = ReadMap(e.target);
            ASSERT_TRUE(beyond.has_value()) << e.target;
            int length = e.horizontal ? w : h;
            for (int t = 0; t < length; ++t) {
                int x = e.horizontal ? t : e.fixed, y = e.horizontal ? e.fixed : t;
                if (!Walkable(*map, x, y)) continue;
                // Leaving by the top lands on the beyond map's bottom row, and leaving by the
                // bottom lands on its row 0; columns work the same way. For example, walking off
                // the left edge at y 5 arrives at (beyond width - 1, 5).
                int ax = e.horizontal ? x : (e.fixed == 0 ? beyond->widthValue() - 1 : 0);
                int ay = e.horizontal ? (e.fixed == 0 ? beyond->heightValue() - 1 : 0) : y;
                EXPECT_TRUE(Walkable(*beyond, ax, ay)) << "edge to " << e.target << " at " << x << ";" << y;
            }
        }

        // Only Call Activation events can be named by a reference, so only their names go into
        // callable.
        std::set<std::string> callable, npcNames;
        const EventList events = EventList::Parse(map->events);
        for (const EventRecord& e : events.events)
            if (e.trigger.kind() == EventTrigger::Kind::CallActivation) callable.insert(e.name);
        for (const NPCRecord& npc : map->npcs) {
            npcNames.insert(npc.name);
            EXPECT_TRUE(Exists(npc.image)) << npc.name << ": " << npc.image;
            if (npc.wanders == "1") npcMoves.insert("wanders");
            if (npc.followsPlayer == "1") npcMoves.insert("follows");
            if (npc.evadesPlayer == "1") npcMoves.insert("evades");
            CellPosition c = npc.cell();
            EXPECT_TRUE(Walkable(*map, c.x, c.y)) << npc.name << " stands in a wall";
        }
        // A fresh check for each map, so callable and npcs are that map's own. Its findings are
        // merged into the totals below.
        ReferenceCheck check(callable, npcNames);
        for (const NPCRecord& npc : map->npcs) check.Refs(npc.events, npc.name);
        for (const EventRecord& e : events.events) {
            if (e.trigger.kind() == EventTrigger::Kind::Tile) {
                CellPosition c = CellPosition::Parse(e.trigger.text);
                EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x < w && c.y < h) << e.name;
            }
            check.Actions(e, path);
        }
        kinds.insert(check.kinds.begin(), check.kinds.end());
        promptKinds.insert(check.promptKinds.begin(), check.promptKinds.end());
        // An NPC told to follow by a scripted step counts as a follower, as well as one whose
        // record sets followsPlayer.
        if (check.steps.count("Start Following Player")) npcMoves.insert("follows");
        walkers.insert(check.walkers.begin(), check.walkers.end());
        pagedMessages += check.pagedMessages.size();
        // The player walks with his steps animated from the first map on.
        bool animated = false;
        // Only unconditional Player Enters events count. The player himself must get a Start
        // Animation step.
        for (const EventRecord& e : events.events)
            if (e.trigger.kind() == EventTrigger::Kind::PlayerEnters && e.conditions.empty())
                for (const EventAction& action : ActionList::Parse(e.actions).actions)
                    if (auto data = action.Read())
                        if (const auto* move = std::get_if<ObjectManipAction>(&*data))
                            for (const ObjectStep& step : move->steps)
                                animated |= move->object == ObjectManipAction::kPlayer && step.Name() == "Start Animation";
        EXPECT_TRUE(animated) << "no enter event starts the walk animation";

        // A pile's variable must start with '&', and its cell must be walkable and hold at least
        // one entry.
        for (const PileRecord& pile : map->piles) {
            EXPECT_EQ(pile.variable.substr(0, 1), "&");
            CellPosition c = pile.cell();
            EXPECT_TRUE(Walkable(*map, c.x, c.y)) << "pile " << pile.variable;
            EXPECT_FALSE(pile.entries.empty());
        }
    }
    std::set<std::string> expected = {"Change Variable", "Message", "Warp", "Shop", "Object Manip.",
                                      "Combat", "Multimedia Manip.", "Get Input", "Journal Entry"};
    // The shop event is checked on its own and its action kinds are added, whether or not a map's
    // references reach it.
    auto shop = ReadSavedEventFile(Generated().File(starter::kShopEvent));
    ASSERT_TRUE(shop.has_value());
    ReferenceCheck shopCheck({}, {});
    shopCheck.Actions(*shop, starter::kShopEvent);
    kinds.insert(shopCheck.kinds.begin(), shopCheck.kinds.end());
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(promptKinds, (std::set<std::string>{"typed", "index", "events"}));
    EXPECT_EQ(nightMaps, 1);
    EXPECT_GE(mapsWithEncounters, 1);
    EXPECT_TRUE(npcMoves.count("wanders"));
    EXPECT_TRUE(npcMoves.count("evades"));
    EXPECT_TRUE(npcMoves.count("follows"));  // set in the record or by a scripted step
    EXPECT_EQ(walkers, (std::set<std::string>{"player", "npc"}));  // Move scripts walk both
    EXPECT_GE(pagedMessages, 1u);  // a message the player turns the page of
}

// The map view shows a pile only under the player's feet, so a sack marks
// every pile's cell, and a sack on the map always means a pile there.
TEST(GeneratedData, EveryPileLiesOnASackAndEverySackOnAPile) {
    // Either sack tile counts as a sack, and both must be passable in the tileset.
    const std::set<std::string> sackTiles = {tiles::kSack.Cell(), tiles::kSackOnFloor.Cell()};
    auto tileset = ReadTilesetFile(Generated().File(paths::kDefaultTileset));
    ASSERT_TRUE(tileset.has_value());
    for (TileSpot sack : {tiles::kSack, tiles::kSackOnFloor})
        EXPECT_EQ(tileset->value(sack.col, sack.row), kTilePassable);
    for (const char* path : {starter::kVillageMap, starter::kMeadowMap, starter::kMineMap}) {
        SCOPED_TRACE(path);
        auto map = ReadMap(path);
        ASSERT_TRUE(map.has_value());
        ASSERT_FALSE(map->piles.empty());
        std::set<std::pair<int, int>> piles, sacks;
        for (const PileRecord& pile : map->piles) piles.insert({pile.cell().x, pile.cell().y});
        // Every sack cell found must be walkable. Comparing the two sets then fails on a pile
        // without a sack and on a sack without a pile.
        for (int y = 0; y < map->heightValue(); ++y)
            for (int x = 0; x < map->widthValue(); ++x)
                if (sackTiles.count(map->tiles[map->cellIndex(x, y)])) {
                    sacks.insert({x, y});
                    EXPECT_TRUE(Walkable(*map, x, y)) << x << ";" << y;
                }
        EXPECT_EQ(sacks, piles);
    }
}

// The actions of `event`, read.
std::vector<ActionData> ActionsOf(const EventRecord& event) {
    // Unreadable actions are dropped here; ReferenceCheck is what reports them.
    std::vector<ActionData> actions;
    for (const EventAction& action : ActionList::Parse(event.actions).actions)
        if (auto data = action.Read()) actions.push_back(*data);
    return actions;
}

// The events a reference list reaches on `map`, as the game finds them: a
// Call Activation event of the map by name first, else a saved-event file;
// then the events their prompt answers and battle outcomes name, and so on.
// References that reach nothing go to `missing`.
std::vector<EventRecord> EventsInReach(const MapFile& map, const std::string& refs, std::set<std::string>* missing) {
    // queue is used as a stack, taking from the back. seen skips a reference that was already
    // handled, which also ends cycles between events.
    std::vector<EventRecord> found;
    std::vector<std::string> queue = EventRefList::Parse(refs).refs;
    std::set<std::string> seen;
    const EventList mapEvents = EventList::Parse(map.events);
    while (!queue.empty()) {
        const std::string ref = queue.back();
        queue.pop_back();
        if (!seen.insert(ref).second) continue;
        std::optional<EventRecord> event;
        for (const EventRecord& e : mapEvents.events)
            if (!event && e.trigger.kind() == EventTrigger::Kind::CallActivation && e.name == ref) event = e;
        if (!event) event = ReadSavedEventFile(Generated().File(ref));
        if (!event) {
            missing->insert(ref);
            continue;
        }
        found.push_back(*event);
        // Pushes every reference of a list, so prompt answers and battle outcomes are followed
        // just as the game would follow them.
        auto more = [&queue](const std::string& list) {
            for (const std::string& r : EventRefList::Parse(list).refs) queue.push_back(r);
        };
        for (const ActionData& data : ActionsOf(*event)) {
            if (const auto* prompt = std::get_if<GetInputAction>(&data))
                for (const PromptAnswer& answer : prompt->answers)
                    if (!answer.StoresIndex()) more(answer.events);
            if (const auto* combat = std::get_if<CombatAction>(&data)) {
                more(combat->defeatEvents);
                more(combat->victoryEvents);
            }
        }
    }
    return found;
}

// Every map the player can walk or warp to from `from`, `from` included.
std::set<std::string> MapsInReach(const std::string& from) {
    // Empty paths, from edges with no target, are skipped. A path that does not read as a map is
    // still kept in reached but is not explored, so the follower test's ReadMap reports it.
    std::set<std::string> reached;
    std::vector<std::string> queue = {from};
    while (!queue.empty()) {
        const std::string path = queue.back();
        queue.pop_back();
        if (path.empty() || !reached.insert(path).second) continue;
        auto map = ReadMap(path);
        if (!map) continue;
        for (const SpecialTileRecord& s : map->specialTiles)
            if (s.isWarp()) queue.push_back(s.targetMap());
        const ScreenWarps edges = map->screenWarps.value_or(ScreenWarps{});
        // Edge targets are pushed even when empty; the check at the top of the loop drops them.
        for (const std::string& beyond : {edges.top, edges.bottom, edges.left, edges.right}) queue.push_back(beyond);
        for (const EventRecord& e : EventList::Parse(map->events).events)
            for (const ActionData& data : ActionsOf(e))
                if (const auto* warp = std::get_if<WarpAction>(&data)) queue.push_back(warp->level);
    }
    return reached;
}

// True when any event gives npc a Start Following Player step.
bool StartsFollowing(const std::vector<EventRecord>& events, const std::string& npc) {
    for (const EventRecord& e : events)
        for (const ActionData& data : ActionsOf(e))
            if (const auto* move = std::get_if<ObjectManipAction>(&data))
                for (const ObjectStep& step : move->steps)
                    if (move->object == npc && step.Name() == "Start Following Player") return true;
    return false;
}

// An NPC that follows the player takes his event references along: on every
// map he can follow to, each must name an event of that map or a saved-event
// file, and so must the answers and battles of the events they reach.
TEST(GeneratedData, FollowersFindTheirEventsOnEveryMapTheyCanFollowTo) {
    int followers = 0;
    for (const char* home : {starter::kVillageMap, starter::kMeadowMap, starter::kMineMap}) {
        auto map = ReadMap(home);
        ASSERT_TRUE(map.has_value()) << home;
        // homeEvents holds the map's events plus every event the NPCs' references reach. This way,
        // a Start Following step inside a saved event also marks a follower.
        std::vector<EventRecord> homeEvents = EventList::Parse(map->events).events;
        for (const NPCRecord& npc : map->npcs) {
            std::set<std::string> ignored;
            auto own = EventsInReach(*map, npc.events, &ignored);
            homeEvents.insert(homeEvents.end(), own.begin(), own.end());
        }
        for (const NPCRecord& npc : map->npcs) {
            // Skips NPCs that neither follow by their record nor are made to follow by a step.
            if (npc.followsPlayer != "1" && !StartsFollowing(homeEvents, npc.name)) continue;
            ++followers;
            // Every map reachable from home, home included, since the follower goes wherever the
            // player can go.
            for (const std::string& path : MapsInReach(home)) {
                auto there = ReadMap(path);
                ASSERT_TRUE(there.has_value()) << path;
                std::set<std::string> missing;
                for (const EventRecord& e : EventsInReach(*there, npc.events, &missing))
                    for (const ActionData& data : ActionsOf(e))
                        if (const auto* move = std::get_if<ObjectManipAction>(&data)) {
                            // Each moved object must be the player, the follower himself, or an
                            // NPC standing on that map.
                            bool onMap = move->object == ObjectManipAction::kPlayer || move->object == npc.name;
                            for (const NPCRecord& other : there->npcs) onMap |= other.name == move->object;
                            EXPECT_TRUE(onMap) << npc.name << " on " << path << ": " << e.name << " moves "
                                               << move->object;
                        }
                for (const std::string& ref : missing)
                    ADD_FAILURE() << npc.name << " follows from " << home << " to " << path << ", where " << ref
                                  << " names no event";
            }
        }
    }
    EXPECT_GE(followers, 1);
}

// The Shop actions of Marta's event.
std::vector<ShopAction> VillageShops() {
    // When the shop event cannot be read, the failure is recorded and no shops are returned. The
    // callers' count checks then fail too.
    std::vector<ShopAction> shops;
    auto shopEvent = ReadSavedEventFile(Generated().File(starter::kShopEvent));
    EXPECT_TRUE(shopEvent.has_value());
    if (!shopEvent) return shops;
    for (const ActionData& data : ActionsOf(*shopEvent))
        if (const auto* shop = std::get_if<ShopAction>(&data)) shops.push_back(*shop);
    return shops;
}

// The battle's potion keys count no potions, so the keeper tells how a potion
// she sells is drunk in a fight.
TEST(GeneratedData, ThePotionsSoldSayHowTheyAreDrunkInAFight) {
    const std::vector<ShopAction> shops = VillageShops();
    ASSERT_EQ(shops.size(), 1u);
    int potions = 0;
    for (const ShopArticle& a : shops[0].articles) {
        // Articles are recognised as potions by "Potion" in their content record. Exactly two must
        // exist, and each comment must mention "Use Item".
        if (a.ContentRecord().find("Potion") == std::string::npos) continue;
        ++potions;
        EXPECT_NE(a.comment.find("Use Item"), std::string::npos) << a.ContentRecord() << ": " << a.comment;
    }
    EXPECT_EQ(potions, 2);
}

// The people a new player meets first tell the keys nothing else shows: the
// village's greeting, the first message of all, that Space goes on; the
// elder's first words that Space goes on and closes a message and ends a won
// fight, Marta (whom every player visits for potions) that G shows what lies
// on the ground, where the sacks' goods are found.
TEST(GeneratedData, ThePeopleANewPlayerMeetsFirstTellTheKeys) {
    auto village = ReadMap(starter::kVillageMap);
    ASSERT_TRUE(village.has_value());
    bool greetingTellsSpace = false;
    for (const SpecialTileRecord& tile : village->specialTiles)
        greetingTellsSpace |= tile.isEnterMessage() && tile.text().find("Press Space") != std::string::npos;
    EXPECT_TRUE(greetingTellsSpace);
    std::optional<std::string> elderFirst;
    for (const EventRecord& e : EventList::Parse(village->events).events)
        if (e.name == "Elder Quest")
            for (const ActionData& data : ActionsOf(e))
                if (const auto* m = std::get_if<MessageAction>(&data); m != nullptr && !elderFirst) elderFirst = m->text;
    ASSERT_TRUE(elderFirst.has_value());
    EXPECT_NE(elderFirst->find("press Space"), std::string::npos) << *elderFirst;
    EXPECT_NE(elderFirst->find("fight is won"), std::string::npos) << *elderFirst;

    auto shopEvent = ReadSavedEventFile(Generated().File(starter::kShopEvent));
    ASSERT_TRUE(shopEvent.has_value());
    bool toldG = false;
    for (const ActionData& data : ActionsOf(*shopEvent))
        if (const auto* m = std::get_if<MessageAction>(&data))
            toldG |= m->source == "Marta" && m->text.find("press G to see what lies on the ground") != std::string::npos;
    EXPECT_TRUE(toldG);
}

// Buying an article and selling it straight back never gains gold, by the
// shop's own rules, at every level up to 20 (the keeper offers more as the
// player's combat mastery grows).
TEST(GeneratedData, NoShopArticleSellsBackForMoreThanItCosts) {
    // Each non-item article is bought and sold back once at every level from 1 to kHighestLevel.
    constexpr int kHighestLevel = 20;
    int articles = 0;
    for (const ShopAction& shop : VillageShops()) {
        std::string stock;
        // The whole stock is given to BuyArticle: each article's built text preceded by a
        // backquote, all joined together.
        for (const ShopArticle& a : shop.articles) stock += "`" + a.Build();
        for (const ShopArticle& a : shop.articles) {
            if (ArticleKindFromField(a.article.kind) == ArticleKind::Item) continue;  // the shop buys no items
            ++articles;
            const double price = NumberOf(a.price);
            for (int level = 1; level <= kHighestLevel; ++level) {
                SCOPED_TRACE(a.ContentRecord() + " at level " + std::to_string(level));
                PlayerState p;
                // Level and combat mastery are set to the same number. The player starts with
                // exactly the price, so a correct purchase leaves 0 gold and one owned good.
                p.PlayerLevel = p.CombatMastery = GameValue::Number(level);
                p.PlayerGold = GameValue::Number(price);
                BuyArticle(p, stock, a.Build());
                ASSERT_EQ(p.PlayerGold.asNumber(), 0);
                const std::vector<std::string> lines = OwnGoodLines(p);
                ASSERT_EQ(lines.size(), 1u);
                // Fixes the next random values, so any random draw the quote makes is the same on
                // every run.
                platform::ScriptRandom({0.1, 0.1});
                auto quote = QuoteOwnGood(p, lines[0]);
                ASSERT_TRUE(quote.has_value());
                SellOwnGood(p, lines[0], quote->sell);
                EXPECT_TRUE(OwnGoodLines(p).empty());
                // Strictly less, so selling back for exactly the price also fails.
                EXPECT_LT(p.PlayerGold.asNumber(), price) << "sold back for " << quote->sell;
            }
        }
    }
    // Makes sure the loop checked at least one article instead of passing on an empty shop.
    EXPECT_GE(articles, 1);
}

}  // namespace
}  // namespace mv::assetgen
