/*
 * Builds a scratch program folder holding a large map and the pictures entering it needs.
 * MakeLargeMapFolder wipes the folder, makes it the program folder, writes a blank tileset, its
 * 1200 x 1200 sheet, a 433 x 410 night picture and ten 144 x 192 NPC sheets. It then fills a 200 x
 * 200 map with tiles, 1,000 events, 100 NPCs from LargeMapNpc and 50 piles from LargeMapPile, and
 * writes it as maps/big.mvm.
 */
#include "bench/state/large_map.h"

#include "formats/map_file.h"
#include "formats/tileset_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "platform/system/program_folder.h"

namespace mv::bench {

namespace fs = std::filesystem;

mv::NPCRecord LargeMapNpc(int i, int x, int y) {
    mv::NPCRecord r;
    r.name = "Npc" + std::to_string(i);
    // The image cycles through the ten saved sheets: NPC 23 draws npc3.bmp.
    r.image = "\\images\\npcs\\npc" + std::to_string(i % 10) + ".bmp";
    r.directPaste = "False";
    r.location = std::to_string(x) + ";" + std::to_string(y);
    r.spriteRow = "0";
    r.visible = "1";
    r.wanders = "1";
    r.followsPlayer = "0";
    r.warpFollow = "0";
    r.evadesPlayer = "0";
    r.animated = "1";
    r.animationColumn = "0";
    return r;
}

mv::PileRecord LargeMapPile(int i) {
    mv::PileRecord p;
    p.variable = "&pile" + std::to_string(i);
    p.entries = {mv::PileEntry{"Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1", "2"}};
    // Pile 49 lands on "49;98", the cell the changemap benchmark checks for a pile.
    p.location = std::to_string(i) + ";" + std::to_string(2 * i);
    return p;
}

fs::path MakeLargeMapFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / name;
    // Clearing first keeps files from an earlier run out of the folder.
    fs::remove_all(folder);
    for (const char* sub : {"maps", "tilesets", "images/npcs"}) fs::create_directories(folder / sub);
    mv::platform::SetProgramFolderForTests(folder);

    mv::WriteTilesetFile(folder / "tilesets/default.mvt", mv::TilesetFile::Blank("default.bmp"));
    mv::platform::SaveBitmap(mv::platform::NewPicture(1200, 1200), folder / "tilesets/default.bmp");
    mv::platform::SaveBitmap(mv::platform::NewPicture(433, 410), folder / "images/night1.bmp");
    for (int i = 0; i < 10; ++i)
        mv::platform::SaveBitmap(mv::platform::NewPicture(144, 192),
                                 folder / ("images/npcs/npc" + std::to_string(i) + ".bmp"));

    mv::MapFile map = mv::MapFile::NewLevel(200, 200);
    // Tile coordinates repeat every 50 cells in 24-pixel steps and stay inside the 1200-pixel
    // sheet. For example, cell (73, 120) gets "552|480", since 73 % 50 = 23 and 120 % 50 = 20.
    for (int y = 0; y <= 200; ++y)
        for (int x = 0; x <= 200; ++x)
            map.tiles[map.cellIndex(x, y)] = std::to_string(24 * (x % 50)) + "|" + std::to_string(24 * (y % 50));
    map.start = "100|100";
    map.tune = "";
    for (int i = 0; i < 1000; ++i) {
        // Event i sits on (i % 200, i / 5), so event 999 lands on 199;199, the cell the changemap
        // benchmark checks.
        map.events += "\xDC" "Event" + std::to_string(i) + "\xA3" + std::to_string(i % 200) + ";" +
                      std::to_string(i / 5) + "\xA3\xF4&Player Gold:>=:10\xA3*&Player Gold: += :1^1";
    }
    // NPC i stands on (2 i, i), so NPC 99 is on (198, 99).
    for (int i = 0; i < 100; ++i) map.npcs.push_back(LargeMapNpc(i, 2 * i, i));
    for (int i = 0; i < 50; ++i) map.piles.push_back(LargeMapPile(i));
    mv::WriteMapFile(folder / "maps/big.mvm", map);
    return folder;
}

}  // namespace mv::bench
