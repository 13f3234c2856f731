/*
 * Carries a vantor's settings into and out of the shared VantorSettings and sets up the start of a
 * game. FindVantorWithFiles scans the vantors folder, reading each file's record with
 * ReadVantorRecordText, to find the vantor of a loaded game; TakeVantorOfLoadedGame then takes
 * that record or falls back to PlayWithoutVantor. VantorOfGameInPlay turns the settings back into
 * a record, and the remaining functions reset the player and flags or copy a start map's items.
 */
#include "state/new_game.h"

#include "formats/level_objects.h"
#include "formats/map_file.h"
#include "formats/numbers.h"
#include "formats/single_item_file.h"
#include "platform/system/file_listing.h"
#include "platform/system/stored_path.h"
#include "state/game_state.h"
#include "state/new_character.h"

namespace mv {

std::optional<std::string> ReadVantorRecordText(const std::filesystem::path& file) {
    // A file whose first item is longer than any vantor (an archive saved
    // there) is read no further.
    std::optional<std::string> text = ReadSingleItemFile(file, kVantorFileMaxBytes);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

void ApplyVantorSettings(VantorSettings& v, const VantorRecord& r) {
    for (std::size_t k = 0; k < kVantorFileCount; ++k) v.ListFiles[k] = r.files[k];
    v.StatsToStart = ToInt16(r.startPointsValue());
    v.ExpStats = GameValue::Number(r.levelUpPointsValue());
    v.DefName = r.defaultName;
    v.GameVantor = r.Build();
}

std::optional<std::string> FindVantorWithFiles(const std::array<std::string, 5>& files) {
    const std::optional<std::filesystem::path> folder = platform::ResolveStoredPath(kVantorsFolder);
    // Without a vantors folder no loaded game can match a vantor.
    if (!folder) return std::nullopt;
    const auto sameFiles = [&files](const VantorRecord& r) {
        for (std::size_t k = 0; k < kVantorFileCount; ++k)
            if (platform::StoredPathKey(r.files[k]) != platform::StoredPathKey(files[k])) return false;
        return true;
    };
    // The first file in listing order whose five paths all match wins; a file with no record is
    // passed over.
    for (const std::filesystem::path& name : platform::ListFiles(*folder, "*.*")) {
        std::optional<std::string> record = ReadVantorRecordText(*folder / name);
        if (record && sameFiles(VantorRecord::Parse(*record))) return record;
    }
    return std::nullopt;
}

void PlayWithoutVantor(VantorSettings& v) {
    v.GameVantor.clear();
    v.DefName = kTestCharacterName;
}

void TakeVantorOfLoadedGame(VantorSettings& v) {
    const std::optional<std::string> record = FindVantorWithFiles(v.ListFiles);
    if (!record) {
        PlayWithoutVantor(v);
        return;
    }
    // ListFiles stays as loaded; only the record and the default name come from the match.
    v.GameVantor = *record;
    v.DefName = VantorRecord::Parse(*record).defaultName;
}

VantorRecord VantorOfGameInPlay(const VantorSettings& v) {
    VantorRecord r;
    if (!v.GameVantor.empty()) {
        r = VantorRecord::Parse(v.GameVantor);
    } else {
        // The test character's race and stats, which only the name may change.
        r.races = {kTestCharacterRace};
        r.editableStats = "0";
        r.baseStats.fill(FormatNumber(kTestCharacterStat));
        r.editableStatValues.fill("0");
    }
    // These fields are written from the settings even over a parsed record, so the offer shows the
    // game as played, not as its file first gave it.
    for (std::size_t k = 0; k < kVantorFileCount; ++k) r.files[k] = v.ListFiles[k];
    r.startPoints = std::to_string(v.StatsToStart);
    r.levelUpPoints = v.ExpStats.asText();
    r.defaultName = v.DefName;
    return r;
}

void SetUpTestCharacter(GameState& g) {
    PlayerState& p = g.Player;
    p.PlayerName = GameValue::Text(kTestCharacterName);
    p.PlayerRace = GameValue::Text(kTestCharacterRace);
    for (GameValue* stat : {&p.PlayerStrength, &p.PlayerDefence, &p.PlayerHP, &p.PlayerMaxHP, &p.PlayerSP,
                            &p.PlayerMaxSP, &p.PlayerSpellpower, &p.PlayerSpeed, &p.PlayerAgility})
        *stat = GameValue::Number(kTestCharacterStat);
    // No gold; the nine stats above are kept, and hit and skill points start full since they equal
    // their maxima.
    StartAtLevelOne(g, 0);
    // StartAtLevelOne does not touch the animation, so it is switched off here.
    p.AnimationOn = false;
}

void TakeStartMapItems(LevelFields& level, const MapFile& map) {
    level.musicpath = map.tune;
    // Enemies and piles are turned from the map file's entries into the level's own lists; the
    // other items are copied as the file holds them.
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
