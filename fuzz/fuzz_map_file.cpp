// Any bytes through the map-file readers: the whole map, its size alone, and
// the laying of its cells. What the writer makes of a map must read back and
// be written the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/map_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)mv::ParseMapSize(bytes);
    const auto map = mv::ParseMapFile(bytes);
    if (!map) return 0;
    std::size_t laid = 0;
    mv::ForEachMapCell(*map, [&](int, int, const std::string&, const std::string&) { ++laid; });
    Require(laid <= map->tiles.size());
    for (const mv::SpecialTileRecord& r : map->specialTiles) (void)(r.cell().x + r.text().size() + r.source().size());
    (void)map->startCell();

    const std::string written = mv::FormatMapFile(*map);
    const auto again = mv::ParseMapFile(written);
    Require(again.has_value());
    Require(mv::FormatMapFile(*again) == written);
    Require(*again == *mv::ParseMapFile(written));
    return 0;
}
