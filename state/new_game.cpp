#include "state/new_game.h"

#include "formats/level_objects.h"
#include "formats/map_file.h"
#include "formats/numbers.h"
#include "formats/single_item_file.h"
#include "state/game_state.h"
#include "state/new_character.h"

namespace mv {

std::optional<std::string> ReadVantorRecordText(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadSingleItemFile(file);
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
    PutOnDefaultEquipment(p);
    g.Battle.TempAttack = GameValue::Number(0);
    g.Battle.TempDefence = GameValue::Number(0);
    p.PlayerGold = GameValue::Number(0);
    p.PlayerExperience = GameValue::Number(0);
    p.ExpToNextLevel = GameValue::Number(1000);
    p.PlayerLevel = GameValue::Number(1);
    p.PlayerEquipment.clear();
    p.PlayerSkills.clear();
    p.PlayerItems.clear();
    p.UserVariables.clear();
    p.PlayerImage = GameValue::Text("");
    p.PlayerUsesImage = false;
    p.AnimationOn = false;
    g.Flags.CreatingCharacter = false;
    p.PlayerSprite = GameValue::Number(0);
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
