#pragma once
// The map file (".mvm" in "\maps"): one record line of 17 items.
//
//   1  special tiles: SpecialTileRecord, each ending with "/"
//   2  always 0                          10 tileset file name ("default.mvt")
//   3  tiles: TileCell ":" per cell      11 width W (number, or text when typed)
//   4  passability: value ":" per cell   12 height H (number, or text when typed)
//   5  default start x "|" y             13 always "||"
//   6  tune path                         14 night flag 0 / 1
//   7  ScreenWarps top|bottom|left|right 15 pile list
//   8  LevelEnemyList "^" encounter rate 16 NPC list
//   9  EventList (event language)        17 LevelExtra, kept unchanged
//
// Items 3 and 4 hold (W + 1) x (H + 1) cells, rows y = 0..H outer, columns
// x = 0..W inner. Item 1 lists the cells y = -1..H outer, x = -1..W inner,
// so the enter message at (-1, -1) comes first.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_mark.h"
#include "formats/game_value.h"
#include "formats/level_objects.h"
#include "formats/record_line.h"

namespace mv {

inline constexpr std::size_t kMapFileItems = 17;
inline constexpr std::size_t kMapSizeItems = 12;  // enough to learn a map's size
inline constexpr const char* kDefaultLevelTune = "\\sfx\\default.mid";
inline constexpr const char* kDefaultTileset = "default.mvt";

// The pixel origin of a 24 x 24 tile in the tileset picture: x "|" y.
struct TileCell {
    int x = 0;
    int y = 0;
    static TileCell Parse(std::string_view text);
    std::string Build() const;
    // The tile's number in the 50 x 50 tileset: Int(y / 24) * 50 + x / 24.
    int tileNumber() const;
    bool operator==(const TileCell&) const = default;
};

// A message or warp tile: data fields joined by "|", then "^", the kind.
//   message: x;y | text | activation | source ^ 1
//   warp:    x;y | target map | arrival tx;ty ^ 2
struct SpecialTileRecord {
    static constexpr const char* kMessage = "1";
    static constexpr const char* kWarp = "2";
    static constexpr const char* kTouchActivation = "1";
    static constexpr const char* kEnterActivation = "2";

    std::vector<std::string> fields;  // the data part split at "|"
    std::string kind;                 // as written after "^"

    static SpecialTileRecord Message(CellPosition cell, std::string text, std::string activation,
                                     std::string source);
    static SpecialTileRecord EnterMessage(std::string text, std::string source);
    static SpecialTileRecord Warp(CellPosition cell, std::string targetMap, std::string arrival);

    // The kind compared as a number, as the game does.
    bool isMessage() const;
    bool isWarp() const;

    const std::string& coordinates() const { return fields[0]; }
    CellPosition cell() const { return CellPosition::Parse(fields[0]); }
    // Message fields.
    const std::string& text() const { return fields[1]; }
    const std::string& activation() const { return fields[2]; }
    const std::string& source() const { return fields[3]; }
    bool isEnterMessage() const { return isMessage() && activation() == kEnterActivation; }
    // Warp fields; either part of the arrival may be "SL" (the default start).
    const std::string& targetMap() const { return fields[1]; }
    const std::string& arrival() const { return fields[2]; }

    // One piece of item 1 without its "/". Always at least four fields, so
    // every accessor above is safe whatever the piece held.
    static SpecialTileRecord Parse(std::string_view piece);
    // The record with its closing "/"; a warp is written with three fields.
    std::string Build() const;
    bool operator==(const SpecialTileRecord&) const = default;
};

// True when an arrival position tx ";" ty has "SL" (exactly) as either part:
// the player then arrives at the target map's default start.
bool ArrivalMeansStart(std::string_view arrival);

std::vector<SpecialTileRecord> ParseSpecialTileList(std::string_view text);
std::string BuildSpecialTileList(const std::vector<SpecialTileRecord>& records);

// The maps beyond the four edges (item 7); an empty part leads nowhere.
struct ScreenWarps {
    std::string top, bottom, left, right;
    static ScreenWarps Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const ScreenWarps&) const = default;
};

struct MapFile {
    std::vector<SpecialTileRecord> specialTiles;  // 1
    GameValue unused2 = GameValue::Number(0);     // 2
    std::vector<std::string> tiles;               // 3: TileCell texts in cell order
    std::vector<std::string> passability;         // 4: "1" / "2" in cell order
    std::string start;                            // 5: x "|" y
    std::string tune = kDefaultLevelTune;         // 6
    // 7: an empty item is kept as none (the game then keeps its edge maps).
    std::optional<ScreenWarps> screenWarps = ScreenWarps{};
    LevelEnemyList enemies;                       // 8, before "^"
    std::string encounterRate = "0";              // 8, after "^"
    std::string events;                           // 9: EventList, carried unchanged
    std::string tileset = kDefaultTileset;        // 10
    GameValue width = GameValue::Number(18);      // 11
    GameValue height = GameValue::Number(17);     // 12
    GameValue unused13 = GameValue::Text("||");   // 13
    GameValue night = GameValue::Number(0);       // 14
    std::vector<PileRecord> piles;                // 15
    std::vector<NPCRecord> npcs;                  // 16
    GameValue extra = GameValue::Text("");        // 17: LevelExtra

    // A level of W x H tiles with every cell "0|0" and `passability`.
    static MapFile NewLevel(int width, int height, const std::string& passability = "1");

    // Width and height as numbers (text that is not a number gives 0).
    int widthValue() const;
    int heightValue() const;
    // Position of cell (x, y) in items 3 and 4 for the stated size.
    std::size_t cellIndex(int x, int y) const;
    // The default start; text that is not a number gives 0.
    CellPosition startCell() const;
    void setStart(CellPosition c);
    bool nightValue() const { return night.asNumber() != 0; }

    bool operator==(const MapFile&) const = default;
};

// Lays the tile and passability lists onto cells the way both readers do:
// for y = 0..H, x = 0..W a running index walks the lists; a non-empty tile
// piece is given to the cell and the index moves on, an empty or missing
// piece leaves the cell as it was and the index where it is. W and H are the
// map's size items, bounded to the grids' 0..500.
void ForEachMapCell(const MapFile& map,
                    const std::function<void(int x, int y, const std::string& tile, const std::string& pass)>& visit);

// Reads the 17 items. A file with fewer fails: std::nullopt, and `error`
// names the missing item. Malformed records inside the items read as if
// their missing fields were empty.
std::optional<MapFile> ParseMapFile(std::string_view bytes, std::string* error = nullptr);
std::string FormatMapFile(const MapFile& map);
std::vector<RecordItem> MapFileItems(const MapFile& map);

std::optional<MapFile> ReadMapFile(const std::filesystem::path& path, std::string* error = nullptr);
// `written` gets the mark of the bytes written.
bool WriteMapFile(const std::filesystem::path& path, const MapFile& map, std::string* error = nullptr,
                  FileMark* written = nullptr);

// The size of a map as the edge step learns it: only the first 12 items are
// read, width item 11 and height item 12 as values.
struct MapSize {
    GameValue width;
    GameValue height;
};
std::optional<MapSize> ParseMapSize(std::string_view bytes, std::string* error = nullptr);
std::optional<MapSize> ReadMapSize(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace mv
