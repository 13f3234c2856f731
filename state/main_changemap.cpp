#include <cstdint>
#include <filesystem>

#include <QAction>
#include <QFrame>

#include "platform/system/stored_path.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/map_entry.h"
#include "state/map_reset.h"
#include "state/textures.h"

namespace mv {

namespace {

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool MapFileExists(const std::string& path) {
    const auto file = platform::ResolveStoredPath(Trimmed(path));
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

// The position of a placed arrival, the rest of the player as it was.
void PlaceOn(PlayerState& p, const PlayerState& arrival) {
    p.SpriteLeft = arrival.SpriteLeft;
    p.SpriteTop = arrival.SpriteTop;
    p.PlayerX = arrival.PlayerX;
    p.PlayerY = arrival.PlayerY;
}

}  // namespace

void Main::Changemap(const GameValue& newmappath, const GameValue& preset, const GameValue& pxpy) {
    GameState& g = Game();
    const std::string path = newmappath.asText();

    // The map being played, by whatever spelling opens its file: the player
    // is only placed again.
    if (platform::StoredPathKey(path) == platform::StoredPathKey(g.Level.CurrentMapPath)) {
        PlayerState arrival;
        if (!PlacePlayer(arrival, g.Level.MapStart, preset, pxpy))
            ShowPopup(MapLoadFailureText(path, "The default start \"" + g.Level.MapStart + "\" is not a number"),
                      "Morvane");
        else if (!CellInsideMap(arrival, g.Level.MapWidth.asNumber(), g.Level.MapHeight.asNumber()))
            ShowPopup(MapLoadFailureText(path, ArrivalOutsideText(arrival)), "Morvane");
        else
            PlaceOn(g.Player, arrival);
        const std::uint64_t game = g.InPlay.Number();
        UpdateLevel(0, 0);
        // The redraw's turn may have ended the game: its clocks stay off.
        if (!g.InPlay.StillInPlay(game)) return;
        AniTimer.SetEnabled(true);
        NPCWander.SetEnabled(true);
        framecapture->hide();
        return;
    }

    if (!MapFileExists(path)) {
        ShowPopup("The map file: " + path + " is not in its proper folder or it is missing!", "Map Missing");
        return;
    }

    // The last picture of the old map stays on screen until the new one is
    // drawn by the next walk-animation tick. The two share their pixels
    // until the background is drawn on: only then is the old picture copied.
    framecapture->setPicture(background->picture());
    framecapture->show();
    framecapture->raise();
    framecapture->refresh();

    // The new level is built aside; the running game changes only once it
    // is complete, so a damaged map leaves the player where he was.
    std::string error;
    std::optional<MapEntryPlan> plan =
        BuildMapEntry(g, GameTextures(), path, preset, pxpy, !nightoriginal.isNull(), &error);
    if (!plan) {
        ShowPopup(MapLoadFailureText(path, error), "Morvane");
        framecapture->hide();
        return;
    }

    EnterBuiltMap(std::move(*plan));
}

void Main::EnterBuiltMap(MapEntryPlan&& plan) {
    GameState& g = Game();
    NPCWander.SetEnabled(false);
    const int pilesPlaced = plan.pilesPlaced;
    const bool hasEnterMessage = plan.hasEnterMessage;
    if (!plan.nightPicture.isNull()) nightoriginal = plan.nightPicture;
    CommitMapEntry(g, GameTextures(), std::move(plan));

    daynight.SetEnabled(true);
    for (int i = 0; i < pilesPlaced; ++i) RedrawGIs();
    introframe->hide();
    mnuMainSave->setEnabled(true);
    // A new game's first map ends the block of the game that ended in death.
    g.Flags.Block.Close(Blocker::DeadGame);

    if (!g.Player.PlayerUsesImage) UpdateCharacterPic();

    // The map's tune, unless it is the one already started.
    LevelState& level = g.Level;
    if (!level.musicpath.empty() &&
        platform::StoredPathKey(level.musicpath) != platform::StoredPathKey(level.PlayingTune)) {
        mvmid.Command("Close");
        mvmid.SetFileName(platform::ProgramFolderText() + level.musicpath);
        if (g.Flags.PlayMusic) {
            mvmid.Command("Open");
            mvmid.Command("Play");
        }
        level.PlayingTune = level.musicpath;
    }

    UpdateStats();
    AniTimer.SetEnabled(true);
    NPCWander.SetEnabled(true);
    framecapture->hide();
    // The walk animation that would draw the new map stands still while the
    // enter message or an event's window is open: draw it now, so nothing
    // opens over the picture of the map left behind.
    DrawMapView();

    MessageState& m = g.Message;
    if (hasEnterMessage) {
        StartMessage(std::string(level.MsgSource.Get(-1, -1)), std::string(level.MsgText.Get(-1, -1)));
        m.eventinuse = true;
    } else {
        m.MessageShown.clear();
        m.MessagePos = 0;
    }
    CheckEvents(true, g.Player.PlayerX, g.Player.PlayerY, std::string(level.CellEvents.Get(-1, -1)));
}

bool Main::ResetMap(const GameValue& hght, const GameValue& wdth) {
    return ResetMapState(Game(), GameTextures(), hght, wdth);
}

bool Main::UpdateTileset(const std::string& TSetPath, const GameValue&) {
    std::string error;
    std::optional<TilesetPictureAndValues> tileset = LoadTileset(TSetPath, &error);
    if (!tileset) return false;
    GameTextures().picTilesT = std::move(tileset->picture);
    Game().Level.TileValues = std::move(tileset->values);
    Game().Level.LoadedTileset = TSetPath;
    return true;
}

}  // namespace mv
