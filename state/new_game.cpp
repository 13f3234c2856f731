#include "state/new_game.h"

#include "formats/level_objects.h"
#include "formats/map_file.h"
#include "formats/numbers.h"
#include "formats/single_item_file.h"
#include "state/game_state.h"
#include "state/new_character.h"

namespace mv {

std::optional<std::string> ReadVantorRecordText(const std::filesystem::path& file) {
    // A file longer than any vantor (an archive saved there) is not read.
    std::optional<std::string> text = ReadSingleItemFile(file, kVantorFileMaxBytes);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

void ApplyVantorSettings(VantorSettings& v, const VantorRecord& r) {
    for (std::size_t k = 0; k < kVantorFileCount; ++k) v.ListFiles[k] = r.files[k];
    v.StatsToStart = ToInt16(r.startPointsValue());
    v.ExpStats = GameValue::Number(r.levelUpPointsValue());
    v.DefName = r.defaultName;
}

void SetUpTestCharacter(GameState& g) {
    PlayerState& p = g.Player;
    p.PlayerName = GameValue::Text("Tester");
    p.PlayerRace = GameValue::Text("Human");
    for (GameValue* stat : {&p.PlayerStrength, &p.PlayerDefence, &p.PlayerHP, &p.PlayerMaxHP, &p.PlayerSP,
                            &p.PlayerMaxSP, &p.PlayerSpellpower, &p.PlayerSpeed, &p.PlayerAgility})
        *stat = GameValue::Number(1);
    StartAtLevelOne(g, 0);
    p.AnimationOn = false;
}

void TakeStartMapItems(LevelFields& level, const MapFile& map) {
    level.musicpath = map.tune;
    level.MapEnemyList = BuildLevelEnemyList(map.enemies);
    level.MapEvents = map.events;
    level.MapTilesetName = map.tileset;
    level.MapWidth = map.width;
    level.MapHeight = map.height;
    level.MapNight = map.night;
    level.MapPiles = BuildPileList(map.piles);
}

void ClearPlayFlags(GameState& g) {
    g.Flags.InCombat = false;
    g.Flags.LevelUpPending = false;
    g.Flags.ControlsDisabled = false;
    g.Flags.SpecialTilesDisabled = false;
    g.Message.eventinuse = false;
}

}  // namespace mv
