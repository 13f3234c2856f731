/*
 * Reads and writes a map file as one record line of kMapFileItems items in a fixed order.
 * MapFileItems pushes the items and ParseMapFile reads them back by index, so both must keep the
 * same positions. Several items are nested texts converted by this file's parsers or those of the
 * level objects: special tiles, the two cell lists, the screen warps, the enemy list with its
 * encounter rate after "^", piles and NPCs. WriteMapFile refuses a map that UnfitField flags
 * before any bytes are written. ParseMapSize reads only the two size items.
 */
#include "formats/map_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "formats/numbers.h"
#include "formats/record_fit.h"

namespace mv {

namespace {

// The grids of the game and the editor run from 0 to 500.
constexpr int kLastGridIndex = 500;

// The four '|' pieces map in order to top, bottom, left and right.
constexpr std::array<FieldDef<ScreenWarps>, 4> kScreenWarpFields = {{
    TextField<&ScreenWarps::top>(0, "top", FieldKind::Path),
    TextField<&ScreenWarps::bottom>(1, "bottom", FieldKind::Path),
    TextField<&ScreenWarps::left>(2, "left", FieldKind::Path),
    TextField<&ScreenWarps::right>(3, "right", FieldKind::Path),
}};

// A cell list of item 3 or 4: every value followed by ":". The piece after
// the last ":" is not a cell.
std::vector<std::string> ParseCellList(std::string_view text) {
    std::vector<std::string> cells;
    // One slot is reserved per ':' plus one for a possible trailing piece, so the loop never
    // regrows the vector.
    cells.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ':')) + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(':', start);
        if (at == std::string_view::npos) {
            // A trailing piece with no ':' after it is kept only when non-empty. "a::b:" gives
            // "a", "" and "b", and an empty text gives no cells.
            if (start < text.size()) cells.emplace_back(text.substr(start));
            return cells;
        }
        cells.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string BuildCellList(const std::vector<std::string>& cells) {
    std::size_t size = 0;
    // Counts each cell plus its ':' so the output is allocated once.
    for (const std::string& c : cells) size += c.size() + 1;
    std::string out;
    out.reserve(size);
    for (const std::string& c : cells) {
        // Every cell, the last included, is followed by ':', so {"a",""} writes "a::", and
        // ParseCellList reads that back as the same two cells.
        out += c;
        out += ':';
    }
    return out;
}

// A size item read as a whole number of tiles, rounded down.
int WholeTiles(const GameValue& v) {
    // The value is floored, then clamped to -1..32767: 12.9 gives 12 and -5 gives -1, so
    // widthValue()+1 never counts fewer than zero columns.
    const double n = std::floor(v.asNumber());
    return static_cast<int>(std::clamp(n, -1.0, 32767.0));
}

}  // namespace

TileCell TileCell::Parse(std::string_view text) {
    // The two parts are separated by '|' here, not by the ';' that CellPosition uses.
    return TileCell{ToInt16(NumberOf(PieceAt(text, '|', 0))), ToInt16(NumberOf(PieceAt(text, '|', 1)))};
}

std::string TileCell::Build() const { return std::to_string(x) + "|" + std::to_string(y); }

// Both coordinates are divided by 24 and numbered row by row, 50 to a row. For x 48 and y 24 this
// gives 1*50 + 2 = 52. x/24 is integer division, truncating toward zero, while y goes through
// IntFloor of a double.
int TileCell::tileNumber() const { return static_cast<int>(IntFloor(y / 24.0) * 50 + x / 24); }

SpecialTileRecord SpecialTileRecord::Message(CellPosition cell, std::string text, std::string activation,
                                             std::string source) {
    return SpecialTileRecord{{cell.Build(), std::move(text), std::move(activation), std::move(source)}, kMessage};
}

SpecialTileRecord SpecialTileRecord::EnterMessage(std::string text, std::string source) {
    // Uses cell -1;-1 and kEnterActivation in place of a real cell and activation.
    return Message(CellPosition{-1, -1}, std::move(text), kEnterActivation, std::move(source));
}

SpecialTileRecord SpecialTileRecord::Warp(CellPosition cell, std::string targetMap, std::string arrival) {
    return SpecialTileRecord{{cell.Build(), std::move(targetMap), std::move(arrival), ""}, kWarp};
}

// kind is read as a number only after IsWholeNumberText accepts it, so a kind failing that check
// is neither a message nor a warp.
bool SpecialTileRecord::isMessage() const { return IsWholeNumberText(kind) && NumberOf(kind) == 1; }
bool SpecialTileRecord::isWarp() const { return IsWholeNumberText(kind) && NumberOf(kind) == 2; }

SpecialTileRecord SpecialTileRecord::Parse(std::string_view piece) {
    SpecialTileRecord r;
    // The '|' fields come only from the part before the first '^'; the piece after it is the kind.
    for (std::string_view f : SplitAll(PieceAt(piece, '^', 0), '|')) r.fields.emplace_back(f);
    // Padded to four so that indexes 0 to 3 always exist; records with more than four fields keep
    // them all.
    if (r.fields.size() < 4) r.fields.resize(4);
    r.kind = std::string(PieceAt(piece, '^', 1));
    return r;
}

std::string SpecialTileRecord::Build() const {
    // Works on a copy, so padding and trimming never change the record itself.
    std::vector<std::string> written = fields;
    if (written.size() < 4) written.resize(4);
    // A warp has three fields; the fourth is only padding.
    if (isWarp() && written.size() == 4 && written[3].empty()) written.pop_back();
    // Each record ends in "/", so BuildSpecialTileList joins records by plain concatenation.
    return JoinFields(written, '|') + "^" + kind + "/";
}

bool ArrivalMeansStart(std::string_view arrival) {
    // Either of the first two ';' pieces being "SL" counts: "SL;3" and "4;SL" both do.
    return PieceAt(arrival, ';', 0) == "SL" || PieceAt(arrival, ';', 1) == "SL";
}

std::vector<SpecialTileRecord> ParseSpecialTileList(std::string_view text) {
    return ParseLeadingList<SpecialTileRecord>(text, '/');
}

std::string BuildSpecialTileList(const std::vector<SpecialTileRecord>& records) {
    std::string out;
    for (const SpecialTileRecord& r : records) out += r.Build();
    return out;
}

ScreenWarps ScreenWarps::Parse(std::string_view text) {
    ScreenWarps w;
    ReadFields<ScreenWarps>(text, '|', kScreenWarpFields, w);
    return w;
}

std::string ScreenWarps::Build() const { return WriteFields<ScreenWarps>(*this, '|', kScreenWarpFields); }

MapFile MapFile::NewLevel(int width, int height, const std::string& passability) {
    MapFile map;
    map.width = GameValue::Number(width);
    map.height = GameValue::Number(height);
    // Each axis counts from 0 to its size inclusive, so a 2-by-3 level holds 3*4 = 12 cells. A
    // negative size clamps to zero cells.
    const std::size_t cells = static_cast<std::size_t>(std::max(width + 1, 0)) * std::max(height + 1, 0);
    map.tiles.assign(cells, "0|0");
    map.passability.assign(cells, passability);
    map.start = "0|0";
    return map;
}

int MapFile::widthValue() const { return WholeTiles(width); }
int MapFile::heightValue() const { return WholeTiles(height); }

std::size_t MapFile::cellIndex(int x, int y) const {
    // Row-major with widthValue()+1 columns: for width 9, cell (2,3) gives 3*10 + 2 = 32. x must
    // stay within 0..widthValue for the index to land in row y.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(widthValue() + 1) + static_cast<std::size_t>(x);
}

CellPosition MapFile::startCell() const {
    // The start cell is stored with '|' between its parts, unlike the ';' that CellPosition::Build
    // writes.
    return CellPosition{ToInt16(NumberOf(PieceAt(start, '|', 0))), ToInt16(NumberOf(PieceAt(start, '|', 1)))};
}

void MapFile::setStart(CellPosition c) { start = std::to_string(c.x) + "|" + std::to_string(c.y); }

void ForEachMapCell(const MapFile& map,
                    const std::function<void(int x, int y, const std::string& tile, const std::string& pass)>& visit) {
    // A static empty string gives a lasting reference to pass when there are fewer passability
    // cells than tiles.
    static const std::string kNone;
    // Capped at the grid limit, and a width of -1 leaves the x loop empty.
    const int lastX = std::min(map.widthValue(), kLastGridIndex);
    const int lastY = std::min(map.heightValue(), kLastGridIndex);
    std::size_t i = 0;
    for (int y = 0; y <= lastY; ++y) {
        for (int x = 0; x <= lastX; ++x) {
            // Once the running index meets an empty or missing piece, every
            // later cell meets the same one: nothing more is laid.
            if (i >= map.tiles.size() || map.tiles[i].empty()) return;
            visit(x, y, map.tiles[i], i < map.passability.size() ? map.passability[i] : kNone);
            ++i;
        }
    }
}

std::vector<RecordItem> MapFileItems(const MapFile& map) {
    std::vector<RecordItem> items;
    // The push order below is the file's item order, and ParseMapFile reads the same indexes.
    items.reserve(kMapFileItems);
    items.push_back(RecordItem::MakeText(BuildSpecialTileList(map.specialTiles)));
    items.push_back(RecordItem::FromValue(map.unused2));
    items.push_back(RecordItem::MakeText(BuildCellList(map.tiles)));
    items.push_back(RecordItem::MakeText(BuildCellList(map.passability)));
    items.push_back(RecordItem::MakeText(map.start));
    items.push_back(RecordItem::MakeText(map.tune));
    // Absent screen warps are written as empty text, which ParseMapFile reads back as no warps.
    items.push_back(RecordItem::MakeText(map.screenWarps ? map.screenWarps->Build() : std::string()));
    // The enemy list and the encounter rate share one item, split at "^" when read.
    items.push_back(RecordItem::MakeText(BuildLevelEnemyList(map.enemies) + "^" + map.encounterRate));
    items.push_back(RecordItem::MakeText(map.events));
    items.push_back(RecordItem::MakeText(map.tileset));
    items.push_back(RecordItem::FromValue(map.width));
    items.push_back(RecordItem::FromValue(map.height));
    items.push_back(RecordItem::FromValue(map.unused13));
    items.push_back(RecordItem::FromValue(map.night));
    items.push_back(RecordItem::MakeText(BuildPileList(map.piles)));
    items.push_back(RecordItem::MakeText(BuildNPCList(map.npcs)));
    items.push_back(RecordItem::FromValue(map.extra));
    return items;
}

std::string FormatMapFile(const MapFile& map) { return FormatRecordLine(MapFileItems(map)); }

std::optional<MapFile> ParseMapFile(std::string_view bytes, std::string* error) {
    // When the line does not parse, the error from ParseRecordLine is passed on and no map is
    // built.
    const auto items = ParseRecordLine(bytes, kMapFileItems, error);
    if (!items) return std::nullopt;
    const std::vector<RecordItem>& it = *items;
    MapFile map;
    map.specialTiles = ParseSpecialTileList(it[0].AsText());
    map.unused2 = it[1].AsValue();
    map.tiles = ParseCellList(it[2].AsText());
    map.passability = ParseCellList(it[3].AsText());
    map.start = it[4].AsText();
    map.tune = it[5].AsText();
    const std::string edges = it[6].AsText();
    map.screenWarps = edges.empty() ? std::nullopt : std::optional<ScreenWarps>(ScreenWarps::Parse(edges));
    const std::string enemies = it[7].AsText();
    map.enemies = ParseLevelEnemyList(PieceAt(enemies, '^', 0));
    map.encounterRate = std::string(PieceAt(enemies, '^', 1));
    map.events = it[8].AsText();
    map.tileset = it[9].AsText();
    map.width = it[10].AsValue();
    map.height = it[11].AsValue();
    map.unused13 = it[12].AsValue();
    // A truth value, bare or quoted, is read as one (and plays the map by day).
    map.night = it[13].AsTruthValue();
    map.piles = ParsePileList(it[14].AsText());
    map.npcs = ParseNPCList(it[15].AsText());
    map.extra = it[16].AsValue();
    return map;
}

std::optional<MapFile> ReadMapFile(const std::filesystem::path& path, std::string* error) {
    return ReadAndParse(path, error, [](std::string_view b, std::string* e) { return ParseMapFile(b, e); });
}

bool WriteMapFile(const std::filesystem::path& path, const MapFile& map, std::string* error, FileMark* written) {
    // The check runs before formatting, so an unfit map leaves the file untouched.
    if (RefuseUnfit(UnfitField(map), error)) return false;
    const std::string bytes = FormatMapFile(map);
    if (!WriteFileBytes(path, bytes, error)) return false;
    // The mark is taken from the bytes just written, and only after the write succeeded.
    if (written) *written = MarkOfBytes(bytes);
    return true;
}

std::optional<MapSize> ParseMapSize(std::string_view bytes, std::string* error) {
    const auto items = ParseRecordLine(bytes, kMapSizeItems, error);
    if (!items) return std::nullopt;
    // Items 10 and 11 are the width and height, at the same indexes ParseMapFile uses.
    return MapSize{(*items)[10].AsValue(), (*items)[11].AsValue()};
}

std::optional<MapSize> ReadMapSize(const std::filesystem::path& path, std::string* error) {
    return ReadAndParse(path, error, [](std::string_view b, std::string* e) { return ParseMapSize(b, e); });
}

}  // namespace mv
