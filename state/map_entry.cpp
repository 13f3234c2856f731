#include "state/map_entry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "formats/event_records.h"
#include "formats/level_objects.h"
#include "formats/map_file.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"
#include "platform/system/stored_path.h"
#include "state/map_reset.h"
#include "state/pile_memory.h"
#include "state/picture_cache.h"
#include "state/textures.h"
#include "state/user_variables.h"
#include "state/value_of.h"

namespace mv {

namespace {

constexpr char kFollowerSeparator = '\xA3';  // "£" before each follower's NPC record

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// A whole number where the map needs one: the text must be a number; it is
// taken to the nearest whole number, halves to the even neighbour.
std::optional<int> WholeNumber(std::string_view text) {
    if (!IsWholeNumberText(text)) return std::nullopt;
    return CellIndex(NumberOf(text), CellRounding::Nearest);
}

std::optional<int> WholeNumber(const GameValue& v) {
    if (v.isNumber()) return WholeNumber(FormatNumber(v.asNumber()));
    return WholeNumber(v.asText());
}

// A cell written x ";" y with both parts numbers.
std::optional<std::pair<int, int>> StrictCell(std::string_view text) {
    if (text.find(';') == std::string_view::npos) return std::nullopt;
    const auto x = WholeNumber(PieceAt(text, ';', 0));
    const auto y = WholeNumber(PieceAt(text, ';', 1));
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

std::string CellText(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

// The error texts of a failed entry, in the words the player sees.
std::string OutsideTheMap(std::string_view what, int x, int y) {
    return std::string(what) + " at " + CellText(x, y) + " lies outside the map grids";
}

std::string NotANumber(std::string_view what, std::string_view text) {
    return std::string(what) + " \"" + std::string(text) + "\" is not a number";
}

// The picture of an NPC record, when its file is there.
struct PictureLookup {
    bool exists = false;
    std::optional<QImage> picture;
    std::string error;
};

PictureLookup LookUpPicture(std::string_view storedPath) {
    PictureLookup out;
    const auto file = platform::ResolveStoredPath(Trim(storedPath));
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return out;
    out.exists = true;
    out.picture = LoadCachedPicture(*file, &out.error);
    return out;
}

// The in-game record of a movable NPC standing on (x, y) in picture slot
// `slot`: y, x, picture, sprite row, slot, Visible, Wanders, name, Follows
// Player, Warp Follow, Evades Player, Animated, animation column.
std::string MapNPCRecordFor(const NPCRecord& r, int x, int y, int slot) {
    return ";" + std::to_string(y) + ":" + std::to_string(x) + ":" + r.image + ":" + r.spriteRow + ":" +
           std::to_string(slot) + ":" + r.visible + ":" + r.wanders + ":" + r.name + ":" + r.followsPlayer + ":" +
           r.warpFollow + ":" + r.evadesPlayer + ":" + r.animated + ":" + r.animationColumn;
}

std::string MapImageRecordFor(const NPCRecord& r, int x, int y) {
    return ";" + std::to_string(y) + ":" + std::to_string(x) + ":" + r.image + ":" + r.spriteRow + ":" +
           r.animationColumn;
}

// The NPCs that follow the player off the map being left: the whole NPC
// record of each movable NPC whose Follows Player field is "1", then the
// followers of a loaded game still waiting for a map.
std::string FollowersLeaving(const LevelState& level) {
    std::string followers;
    for (std::string_view record : SplitSkippingEmpty(level.MapNPCs, ';')) {
        if (PieceAt(record, ':', 8) != "1") continue;
        const auto y = CellIndex(NumberOf(PieceAt(record, ':', 0)));
        const auto x = CellIndex(NumberOf(PieceAt(record, ':', 1)));
        if (!x || !y) continue;
        const std::string_view npc = level.NPCGrid.Get(*x, *y);
        if (npc.empty()) continue;
        followers += kFollowerSeparator;
        followers += npc;
    }
    return followers + level.LoadedNPCCells;
}

bool WarpFollows(const NPCRecord& r) { return NumberOf(r.warpFollow) == 1; }

}  // namespace

std::optional<std::pair<int, int>> CellInsideMap(const PlayerState& p, double lastColumn, double lastRow) {
    const auto x = CellIndex(p.PlayerX.asNumber());
    const auto y = CellIndex(p.PlayerY.asNumber());
    if (!x || !y || *x < 0 || *y < 0 || *x > lastColumn || *y > lastRow) return std::nullopt;
    return std::pair{*x, *y};
}

namespace {

bool OnTheGrids(const PlayerState& p) {
    const auto x = CellIndex(p.PlayerX.asNumber());
    const auto y = CellIndex(p.PlayerY.asNumber());
    return x && y && CellTextGrid::InRange(*x, *y);
}

}  // namespace

std::string MapChangedText(std::string_view path) {
    return "The map " + std::string(path) +
           " has changed since this game was saved: the place you were saved at is no longer on it, so you "
           "start at the map's start.";
}

std::string ArrivalOutsideText(const PlayerState& p) {
    return "The player's position " + FormatNumber(p.PlayerX.asNumber()) + ", " + FormatNumber(p.PlayerY.asNumber()) +
           " lies outside the map";
}

bool PlacePlayer(PlayerState& p, std::string_view mapStart, const GameValue& preset, const GameValue& pxpy) {
    const std::string arrival = pxpy.asText();
    const std::string_view ax = PieceAt(arrival, ';', 0);
    const std::string_view ay = PieceAt(arrival, ';', 1);
    double left = 0;
    double top = 0;
    if (!preset.asTruth() || ax == "SL" || ay == "SL") {
        if (mapStart.find('|') == std::string_view::npos) return false;
        const std::string_view sx = PieceAt(mapStart, '|', 0);
        const std::string_view sy = PieceAt(mapStart, '|', 1);
        if (!IsWholeNumberText(sx) || !IsWholeNumberText(sy)) return false;
        left = NumberOf(sx) * kTwipsPerTile;
        top = NumberOf(sy) * kTwipsPerTile;
    } else {
        left = NumberOf(ax) * kTwipsPerTile;
        top = NumberOf(ay) * kTwipsPerTile;
    }
    p.SpriteLeft = left;
    p.SpriteTop = top;
    p.PlayerX = GameValue::Number(std::floor(left / kTwipsPerTile));
    p.PlayerY = GameValue::Number(std::floor(top / kTwipsPerTile));
    return true;
}

std::optional<std::string> MapNameOfPath(std::string_view path) {
    const auto slash = path.find_last_of('\\');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (last.empty()) return std::nullopt;
    return std::string(Trim(last));
}

std::optional<MapEntryPlan> BuildMapEntry(const GameState& g, const Textures& t, std::string_view newmappath,
                                          const GameValue& preset, const GameValue& pxpy, bool nightPictureLoaded,
                                          std::string* error, ArrivalOutsideMap outside) {
    auto fail = [error](std::string why) -> std::optional<MapEntryPlan> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::string_view path = Trim(newmappath);

    MapEntryPlan plan;
    LevelState& level = plan.level;
    // The new level starts from empty grids and the old level's other fields;
    // the steps below replace what the map file gives.
    static_cast<LevelFields&>(level) = static_cast<const LevelFields&>(g.Level);
    level.SavedNPCCells = FollowersLeaving(g.Level);
    level.LoadedNPCCells.clear();
    level.NextMapNPCs.clear();
    level.MapNPCs.clear();
    level.MapImages.clear();
    level.musicpath.clear();
    level.MapPiles.clear();
    level.PlacedPiles.clear();
    if (auto name = MapNameOfPath(path)) level.CurrentLevel = GameValue::Text(*name);
    level.CurrentMapPath = std::string(path);

    // The map file.
    const auto file = platform::ResolveStoredPath(path);
    if (!file) return fail("File not found: " + std::string(path));
    std::string readError;
    std::optional<MapFile> map = ReadMapFile(*file, &readError);
    if (!map) return fail(readError.empty() ? "The map file could not be read" : readError);

    const auto width = WholeNumber(map->width);
    const auto height = WholeNumber(map->height);
    if (!width) return fail(NotANumber("The map width", map->width.asText()));
    if (!height) return fail(NotANumber("The map height", map->height.asText()));
    if (*width < 1 || *height < 1)
        return fail("A map of " + std::to_string(*width) + " x " + std::to_string(*height) + " tiles has no cells");
    if (*width > CellTextGrid::kHigh || *height > CellTextGrid::kHigh)
        return fail("A map of " + std::to_string(*width) + " x " + std::to_string(*height) +
                    " tiles is larger than the map grids");

    level.musicpath = map->tune;
    if (map->screenWarps) {
        level.EdgeMapTop = map->screenWarps->top;
        level.EdgeMapBottom = map->screenWarps->bottom;
        level.EdgeMapLeft = map->screenWarps->left;
        level.EdgeMapRight = map->screenWarps->right;
    }
    level.MapEnemyList = BuildLevelEnemyList(map->enemies);
    level.EncounterRate = GameValue::Text(map->encounterRate);
    level.MapEvents = map->events;
    level.MapTilesetName = map->tileset;
    level.MapNight = map->night;
    level.MapPiles = BuildPileList(map->piles);

    // Tiles and passability.
    ForEachMapCell(*map, [&level](int x, int y, const std::string& tile, const std::string& pass) {
        level.MapTiles.Set(x, y, tile);
        level.MapPassability.Set(x, y, pass);
    });

    // NPCs and images. A map NPC that is the twin of a follower warping along
    // with the player is left out: the follower stands in for it.
    std::vector<NPCRecord> followers;
    for (std::string_view s : SplitSkippingEmpty(level.SavedNPCCells, kFollowerSeparator))
        followers.push_back(NPCRecord::Parse(s));
    auto isFollowerTwin = [&followers](const NPCRecord& r) {
        for (const NPCRecord& f : followers)
            if (f.name == r.name && WarpFollows(f) && WarpFollows(r)) return true;
        return false;
    };
    plan.slotPictures.push_back(t.picNPCs.empty() ? QImage() : t.picNPCs.front());
    int slot = 0;
    auto storePicture = [&plan](int s, QImage picture) {
        if (static_cast<std::size_t>(s) >= plan.slotPictures.size()) plan.slotPictures.resize(s + 1);
        plan.slotPictures[s] = std::move(picture);
    };
    // The count of slots is a 16-bit whole number: one slot past its width
    // fails the entry, as the count would overflow, rather than wrap.
    const auto countSlot = [&slot] {
        if (slot >= std::numeric_limits<int16_t>::max()) return false;
        ++slot;
        return true;
    };
    const auto slotsOverflow = [] {
        return "Overflow: the map's NPCs and images take more than " +
               std::to_string(std::numeric_limits<int16_t>::max()) + " picture slots";
    };
    // Many NPCs share a few pictures: each path is looked up once.
    std::unordered_map<std::string, PictureLookup> pictures;
    auto lookUpOnce = [&pictures](const std::string& path) -> PictureLookup {
        auto it = pictures.find(path);
        if (it == pictures.end()) it = pictures.emplace(path, LookUpPicture(path)).first;
        return it->second;
    };
    for (const NPCRecord& r : map->npcs) {
        if (isFollowerTwin(r)) continue;
        // A record that cannot be placed is left out on its own; the others
        // still come.
        const auto cell = StrictCell(r.location);
        if (!cell || !CellTextGrid::InRange(cell->first, cell->second)) continue;
        PictureLookup picture = lookUpOnce(r.image);
        if (!picture.exists || !picture.picture) continue;
        const auto [x, y] = *cell;
        storePicture(slot, std::move(*picture.picture));
        if (r.directPaste == "True")
            level.MapImages += MapImageRecordFor(r, x, y);
        else
            level.MapNPCs += MapNPCRecordFor(r, x, y, slot);
        if (!countSlot()) return fail(slotsOverflow());
        level.NPCGrid.Set(x, y, r.Build());
    }

    // Events, by the cell of their trigger.
    for (std::string_view e : SplitSkippingEmpty(level.MapEvents, kEventSeparator)) {
        const EventRecord record = EventRecord::Parse(e);
        const auto x = WholeNumber(record.trigger.X());
        const auto y = WholeNumber(record.trigger.Y());
        if (!x || !y) return fail(NotANumber("The trigger of the event " + record.name, record.trigger.text));
        std::string list(level.CellEvents.Get(*x, *y));
        list += kEventSeparator;
        list += e;
        if (!level.CellEvents.Set(*x, *y, list))
            return fail(OutsideTheMap("The event " + record.name, *x, *y));
    }

    // The tileset, read anew on every entry.
    level.LoadedTileset = std::string(Trim(level.MapTilesetName));
    std::string tilesetError;
    std::optional<TilesetPictureAndValues> tileset = LoadTileset(level.LoadedTileset, &tilesetError);
    if (!tileset) return fail(tilesetError);
    plan.tilesetPicture = std::move(tileset->picture);
    level.TileValues = std::move(tileset->values);

    // Night shading, loaded once.
    if (!nightPictureLoaded) {
        const char* kNight = "\\images\\night1.bmp";
        PictureLookup night = LookUpPicture(kNight);
        if (!night.exists) return fail(std::string("File not found: ") + kNight);
        if (!night.picture) return fail(std::string(kNight) + ": " + night.error);
        plan.nightPicture = std::move(*night.picture);
    }

    // Piles: a pile lies on the map while its variable reads as 0 or as the
    // empty text (the player has not taken it yet), with what was left of it
    // when the player last left the map. Piles sharing a cell lie there
    // together, each with its own goods.
    plan.userVariables = g.Player.UserVariables;
    plan.pileRemains = RemainsAfterLeaving(g.Player.PileRemains, g.Level);
    const std::string mapKey = platform::StoredPathKey(path);
    for (const PileRecord& p : map->piles) {
        const GameValue variable = GameValue::Text(p.variable);
        const GameValue v = ValueOf(g, plan.userVariables, variable);
        const bool userVariable = !p.variable.empty() && p.variable[0] == '&' && !IsBuiltInName(p.variable);
        bool place = false;
        if (v.isEmpty() || (v.isText() && v.asText().empty())) {
            // An emptied user variable is set to 0 in its own entry, so the
            // variable list does not grow on every entry.
            if (userVariable) plan.userVariables.Set(std::string_view(p.variable).substr(1), "0");
            place = true;
        } else {
            place = NumberOf(ValueOf(g, plan.userVariables, variable).asText()) == 0;
        }
        if (!place) continue;
        const auto cell = StrictCell(p.location);
        if (!cell) return fail(NotANumber("The position of the pile " + p.variable, p.location));
        const auto [x, y] = *cell;
        std::optional<std::string> left = PileLeft(plan.pileRemains, mapKey, x, y, p.variable);
        // What is left stands for every pile of its variable on the cell.
        if (left && PileNoted(level.PlacedPiles, x, y, p.variable)) continue;
        // Emptying a pile set its variable to 1: an author who sets it back
        // to 0 fills the pile again.
        if (left && left->empty() && userVariable) left.reset();
        const std::string entries = left ? std::move(*left) : BuildPileEntries(p.entries);
        if (entries.empty()) continue;
        if (!level.PileGrid.Set(x, y, std::string(level.PileGrid.Get(x, y)) + entries))
            return fail(OutsideTheMap("The pile " + p.variable, x, y));
        NotePlacedPile(level.PlacedPiles, x, y, p.variable, entries);
        ++plan.pilesPlaced;
    }

    // The player's arrival.
    level.MapStart = map->start;
    PlayerState arrival;
    if (!PlacePlayer(arrival, level.MapStart, preset, pxpy))
        return fail(NotANumber("The default start", level.MapStart));
    auto arrivalCell = CellInsideMap(arrival, *width - 1, *height - 1);
    if (!arrivalCell && outside == ArrivalOutsideMap::ToStart && OnTheGrids(arrival)) {
        // Only a cell the grids hold can have been a cell of the map before
        // it changed; anything else is a damaged record.
        if (!PlacePlayer(arrival, level.MapStart, GameValue::Truth(false), GameValue()))
            return fail(NotANumber("The default start", level.MapStart));
        arrivalCell = CellInsideMap(arrival, *width - 1, *height - 1);
        plan.arrivalMovedToStart = true;
    }
    if (!arrivalCell) return fail(ArrivalOutsideText(arrival));
    plan.spriteLeft = arrival.SpriteLeft;
    plan.spriteTop = arrival.SpriteTop;

    // Followers stand on the first free cell of the 5 x 5 square around the
    // player, row by row from two rows above.
    const auto [px, py] = *arrivalCell;
    for (NPCRecord f : followers) {
        std::optional<std::pair<int, int>> free;
        for (int dy = -2; dy <= 2 && !free; ++dy) {
            for (int dx = -2; dx <= 2 && !free; ++dx) {
                const int x = px + dx;
                const int y = py + dy;
                if (x < 0 || y < 0 || x > *width || y > *height) continue;
                if (!CellTextGrid::InRange(x, y) || !level.NPCGrid.Get(x, y).empty()) continue;
                free = std::pair{x, y};
            }
        }
        if (!free) continue;  // left behind
        const auto [nx, ny] = *free;
        f.location = std::to_string(nx) + ";" + std::to_string(ny);
        level.NPCGrid.Set(nx, ny, f.Build());
        PictureLookup picture = lookUpOnce(f.image);
        if (!picture.exists) continue;  // stands unseen: neither drawn nor moved
        if (!picture.picture) return fail(std::string(Trim(f.image)) + ": " + picture.error);
        storePicture(slot, std::move(*picture.picture));
        level.MapNPCs += MapNPCRecordFor(f, nx, ny, slot);
        if (!countSlot()) return fail(slotsOverflow());
    }
    level.NextPictureSlot = static_cast<int16_t>(slot);

    // Message and warp tiles.
    for (const SpecialTileRecord& s : map->specialTiles) {
        if (!s.isMessage() && !s.isWarp()) continue;
        const auto cell = StrictCell(s.coordinates());
        if (!cell) return fail(NotANumber("The position of a special tile", s.coordinates()));
        const auto [x, y] = *cell;
        if (s.isMessage()) {
            if (!level.MsgText.Set(x, y, s.text()) || !level.MsgSource.Set(x, y, s.source()) ||
                !level.SpecialGrid.Set(x, y, 1))
                return fail(OutsideTheMap("A message tile", x, y));
            if (s.activation() == SpecialTileRecord::kEnterActivation) plan.hasEnterMessage = true;
        } else {
            if (!level.WarpMap.Set(x, y, s.targetMap()) || !level.WarpPos.Set(x, y, s.arrival()) ||
                !level.SpecialGrid.Set(x, y, 2))
                return fail(OutsideTheMap("A warp tile", x, y));
        }
    }

    // From here on the size is the last column and row.
    level.MapWidth = GameValue::Number(*width - 1);
    level.MapHeight = GameValue::Number(*height - 1);
    return plan;
}

void CommitMapEntry(GameState& g, Textures& t, MapEntryPlan&& plan) {
    g.Level = std::move(plan.level);
    g.Flags.ListFocus = false;

    // The event run and the message of the map left are gone; a Move action
    // still running ends when it sees MoveAborted. The work waiting behind
    // them stays: a run's rest goes on on this map, and a scan of the map
    // left is passed by, this being another entry.
    MessageState& m = g.Message;
    ++m.mapEntries;
    m.leftoveractions.clear();
    m.leftoverevents.clear();
    m.eventinuse = false;
    m.finact = false;
    m.MessageWaiting = false;
    m.MoveAborted = true;
    // A script cut short by the entry never reached its "Enable" steps.
    g.Flags.ControlsDisabled = false;
    g.Flags.SpecialTilesDisabled = false;

    PlayerState& p = g.Player;
    p.UserVariables = std::move(plan.userVariables);
    p.PileRemains = std::move(plan.pileRemains);
    p.SpriteLeft = plan.spriteLeft;
    p.SpriteTop = plan.spriteTop;
    p.PlayerX = GameValue::Number(std::floor(plan.spriteLeft / kTwipsPerTile));
    p.PlayerY = GameValue::Number(std::floor(plan.spriteTop / kTwipsPerTile));

    t.picNPCs = std::move(plan.slotPictures);
    if (t.picNPCs.empty()) t.picNPCs.resize(1);
    t.picImages.resize(1);
    t.picTilesT = std::move(plan.tilesetPicture);

    g.Clock.AnimDirection = "U";
}

GameState StateBeforeFirstMap(const GameState& g) {
    GameState s;
    s.Player = g.Player;
    s.Vantor = g.Vantor;
    s.Flags = g.Flags;
    s.Display = g.Display;
    s.Message = g.Message;
    s.Clock = g.Clock;
    s.Battle = g.Battle;
    LevelFields& level = s.Level;
    level = static_cast<const LevelFields&>(g.Level);
    level.MapPiles.clear();
    level.PlacedPiles.clear();
    level.MapNPCs.clear();
    level.MapImages.clear();
    level.NextPictureSlot = 0;
    level.CurrentMapPath.clear();
    level.PlayingTune.clear();
    return s;
}

std::string MapLoadFailureText(const std::string& path, const std::string& error) {
    return "There was an error loading the Map File:\r\n" + path + "\r\nThis is the Error:\r\n(" + error + ")";
}

}  // namespace mv
