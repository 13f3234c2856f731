#include "editor/map/level_map_file.h"

#include "formats/map_record_fit.h"
#include "formats/numbers.h"
#include "formats/record_line.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

// The night flag as the "Affected by Night" box takes it (0, 1, or 2 for a
// box neither ticked nor clear), from the item as the game reads it (the
// map file's reader, through the one reader of a truth value): the game
// shades a map whose flag is the number 1. A truth value, in any of its
// spellings, is no 1 to the game, which plays the map by day: the box is
// clear. Nothing for a flag the box cannot take.
std::optional<int> NightFlagOf(const GameValue& night) {
    if (night.isTruth()) return 0;
    const double n = night.asNumber();
    if (!(n == 0 || n == 1 || n == 2) || (night.isText() && !IsWholeNumberText(night.asText())))
        return std::nullopt;
    return static_cast<int>(n);
}

// What makes a map file unreadable for the editor, beyond the missing items
// the reader itself reports; the empty text when it is sound.
std::string MapFileProblem(const std::vector<RecordItem>& items) {
    const std::string start = items[4].AsText();
    if (start.find('|') == std::string::npos) return "The default start has no \"|\"";
    if (SplitAll(items[6].AsText(), '|').size() < 4) return "The screen warps have fewer than four parts";
    if (items[7].AsText().find('^') == std::string::npos) return "The enemy list has no \"^\"";
    if (!NightFlagOf(items[13].AsTruthValue())) return "The night flag is not 0, 1 or 2";
    for (int i : {10, 11}) {
        const double size = items[static_cast<std::size_t>(i)].AsValue().asNumber();
        if (size < 0 || size > kEditorGridLast) return "The level size lies outside the grids";
    }
    const std::string specialTiles = items[0].AsText();
    for (std::string_view piece : SplitSkippingEmpty(specialTiles, '/')) {
        if (piece.find('^') == std::string_view::npos) return "A special tile has no kind";
        const std::vector<std::string_view> fields = SplitAll(PieceAt(piece, '^', 0), '|');
        const std::string_view kind = PieceAt(piece, '^', 1);
        const bool message = IsWholeNumberText(kind) && NumberOf(kind) == 1;
        const bool warp = IsWholeNumberText(kind) && NumberOf(kind) == 2;
        if (!message && !warp) continue;
        if (fields.size() < (message ? 4u : 3u)) return "A special tile has missing fields";
        const double x = NumberOf(PieceAt(fields[0], ';', 0));
        const double y = NumberOf(PieceAt(fields[0], ';', 1));
        const int low = message ? kFirstMessageCell : kFirstWarpCell;
        if (x < low || y < low || x > kEditorGridLast || y > kEditorGridLast)
            return "A special tile lies outside the grids";
    }
    return {};
}

}  // namespace

MapFile BuildLevelMap(EditorLevel& level, const std::string& tilesetName) {
    MapFile map;
    const int w = level.width();
    const int h = level.height();
    const std::size_t cells = static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h + 1);
    map.tiles.reserve(cells);
    map.passability.reserve(cells);
    for (int y = 0; y <= h; ++y) {
        for (int x = 0; x <= w; ++x) {
            const std::string& pass = level.Passability.Get(x, y);
            if (pass.empty()) {
                level.Passability.Set(x, y, "1");
                map.passability.emplace_back("1");
            } else {
                map.passability.push_back(pass);
            }
            map.tiles.push_back(level.LevelTiles.Get(x, y));
        }
    }
    for (int y = -1; y <= h; ++y) {
        for (int x = -1; x <= w; ++x) {
            const int kind = level.SpecialTile.Get(x, y);
            if (kind == kMessageTile) {
                const MessageTile& m = level.Messages.Get(x, y);
                map.specialTiles.push_back(
                    SpecialTileRecord{{m.coords, m.text, m.activation, m.source}, SpecialTileRecord::kMessage});
            } else if (kind == kWarpTile) {
                const WarpTile& wp = level.Warps.Get(x, y);
                map.specialTiles.push_back(
                    SpecialTileRecord{{wp.coords, wp.targetMap, wp.targetPos}, SpecialTileRecord::kWarp});
            }
        }
    }
    map.start = std::to_string(level.StartX) + "|" + std::to_string(level.StartY);
    map.tune = level.LevelMusic.empty() ? std::string(kDefaultLevelTune) : level.LevelMusic;
    map.screenWarps =
        ScreenWarps{level.ScreenWarpTop, level.ScreenWarpBottom, level.ScreenWarpLeft, level.ScreenWarpRight};
    map.enemies = ParseLevelEnemyList(level.LevelEnemies);
    if (level.EncounterRate.empty()) level.EncounterRate = "0";
    map.encounterRate = level.EncounterRate;
    map.events = level.LevelEvents;
    map.tileset = tilesetName;
    map.width = level.LevelWidth;
    map.height = level.LevelHeight;
    map.night = GameValue::Number(level.NightFlag);
    map.piles = ParsePileList(level.GroundPiles);
    map.npcs = ParseNPCList(level.LevelNPCs);
    map.extra = level.LevelExtra;
    return map;
}

std::optional<EditorLevel> ReadLevelMap(std::string_view bytes, const EditorLevel& current,
                                        std::string* tilesetName, std::string* error) {
    const auto items = ParseRecordLine(bytes, kMapFileItems, error);
    if (!items) return std::nullopt;
    // An item holding a double quote is read only up to it: a save would
    // write that part back over the whole.
    if (CheckRecordLine(bytes, kMapFileItems).quoteInsideItem) {
        if (error) *error = kQuoteInsideItemText;
        return std::nullopt;
    }
    if (const std::string problem = MapFileProblem(*items); !problem.empty()) {
        if (error) *error = problem;
        return std::nullopt;
    }
    const std::optional<MapFile> map = ParseMapFile(bytes, error);
    if (!map) return std::nullopt;

    std::optional<EditorLevel> next(current);
    EditorLevel& level = *next;
    level.ClearLevel(2);
    level.LevelEnemies = std::string(PieceAt((*items)[7].AsText(), '^', 0));
    level.EncounterRate = map->encounterRate;
    level.LevelEvents = map->events;
    level.LevelWidth = map->width;
    level.LevelHeight = map->height;
    level.NightFlag = NightFlagOf(map->night).value_or(0);
    level.GroundPiles = (*items)[14].AsText();
    level.LevelNPCs = (*items)[15].AsText();
    level.LevelExtra = map->extra;
    const ScreenWarps edges = map->screenWarps.value_or(ScreenWarps{});
    level.ScreenWarpTop = edges.top;
    level.ScreenWarpBottom = edges.bottom;
    level.ScreenWarpLeft = edges.left;
    level.ScreenWarpRight = edges.right;
    level.LevelMusic = map->tune;
    const CellPosition start = map->startCell();
    level.StartX = start.x;
    level.StartY = start.y;
    level.StartSet = true;
    std::size_t given = 0;
    ForEachMapCell(*map, [&](int x, int y, const std::string& tile, const std::string& pass) {
        level.LevelTiles.Set(x, y, tile);
        level.Passability.Set(x, y, pass);
        ++given;
    });
    // Cells the file does not give are new cells, as in a new level: nothing
    // of the level edited before is carried into this one.
    const std::size_t rowCells = static_cast<std::size_t>(level.width()) + 1;
    const std::size_t cells = rowCells * (static_cast<std::size_t>(level.height()) + 1);
    const std::string newPass = level.NewCellPassability();
    for (std::size_t i = given; i < cells; ++i) {
        const int x = static_cast<int>(i % rowCells);
        const int y = static_cast<int>(i / rowCells);
        level.LevelTiles.Set(x, y, kNewTileCell);
        level.Passability.Set(x, y, newPass);
    }
    level.HasEnterMessage = 0;
    for (const SpecialTileRecord& r : map->specialTiles) {
        const int x = CellIndex(NumberOf(PieceAt(r.coordinates(), ';', 0))).value_or(kNoCell);
        const int y = CellIndex(NumberOf(PieceAt(r.coordinates(), ';', 1))).value_or(kNoCell);
        if (r.isMessage()) {
            level.Messages.Set(x, y, MessageTile{r.fields[0], r.fields[1], r.fields[2], r.fields[3]});
            level.SpecialTile.Set(x, y, kMessageTile);
            if (r.activation() == SpecialTileRecord::kEnterActivation) level.HasEnterMessage = 1;
        } else if (r.isWarp()) {
            level.Warps.Set(x, y, WarpTile{r.fields[0], r.fields[1], r.fields[2]});
            level.SpecialTile.Set(x, y, kWarpTile);
        }
    }
    // A text the writer would refuse is named now, before the author works
    // on a map that could not be saved again: asked of the map exactly as a
    // save would write it.
    EditorLevel asSaved = level;
    if (const std::optional<std::string> unfit = UnfitMapRecord(BuildLevelMap(asSaved, map->tileset))) {
        if (error) *error = *unfit;
        return std::nullopt;
    }
    if (tilesetName) *tilesetName = map->tileset;
    return next;
}

}  // namespace mv
