// The player's step on the map (MoveChar) and the message and warp tiles
// (CheckSpecialTiles). The rules of the step are world/movement.h's.
#include <cstdint>

#include "formats/numbers.h"
#include "platform/system/stored_path.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "world/movement.h"

namespace mv {

namespace {

// Counts a step as under way for as long as it runs, nested ones included.
class StepScope {
public:
    explicit StepScope(int& depth) : depth_(depth) { ++depth_; }
    ~StepScope() { --depth_; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    int& depth_;
};

// The size of the map beyond an edge, read from its first 12 items; nothing
// when the file is missing, outside the program folder or too short.
std::optional<MapSize> EdgeMapSize(const std::string& path) {
    const auto file = platform::ResolveStoredPath(path);
    if (!file) return std::nullopt;
    return ReadMapSize(*file);
}

}  // namespace

void Main::MoveChar(int KCommand) {
    StepScope scope(stepDepth_);
    GameState& g = Game();
    g.Clock.WarpHappened = false;
    SyncPlayerCell(g.Player);

    const PlayerStep step = PlanPlayerStep(g, KCommand);
    // Anything that takes the player to another map, or replaces or ends
    // the game (a save of this same map loaded), while the step lets the
    // window handle its messages ends the step: the rest of it belongs to
    // the map or the game left behind.
    const std::string mapPath = g.Level.CurrentMapPath;
    const std::uint64_t game = g.InPlay.Number();
    auto stillHere = [&] { return g.InPlay.StillInPlay(game) && g.Level.CurrentMapPath == mapPath; };

    switch (step.kind) {
        case PlayerStep::Kind::Nothing:
            break;
        case PlayerStep::Kind::WalkFree:
            UpdateLevel(step.moveX, step.moveY);
            break;
        case PlayerStep::Kind::Enter:
        case PlayerStep::Kind::Bump: {
            const int tx = step.targetX;
            const int ty = step.targetY;
            UpdateLevel(step.moveX, step.moveY);
            if (!stillHere()) break;
            CheckSpecialTiles(tx, ty, KCommand, step.kind == PlayerStep::Kind::Bump);
            if (g.Clock.WarpHappened) {
                // The warp tile has taken the player away; the cell left
                // behind fires nothing.
                g.Clock.WarpHappened = false;
                break;
            }
            if (!stillHere()) break;
            CheckEvents(false, GameValue::Number(tx), GameValue::Number(ty),
                        std::string(g.Level.CellEvents.Get(tx, ty)));
            if (step.npcEvents && stillHere()) CheckNPCs(tx, ty);
            break;
        }
        case PlayerStep::Kind::EdgeStay:
            UpdateLevel(0, 0);
            break;
        case PlayerStep::Kind::EdgeLeave: {
            const int px = CellIndex(g.Player.PlayerX.asNumber()).value_or(kNoCell);
            const int py = CellIndex(g.Player.PlayerY.asNumber()).value_or(kNoCell);
            const std::string arrival = EdgeArrival(step.edge, px, py, EdgeMapSize(step.edgeMap));
            Changemap(GameValue::Text(step.edgeMap), GameValue::Truth(true), GameValue::Text(arrival));
            break;
        }
    }
    SyncPlayerCell(g.Player);
}

void Main::CheckSpecialTiles(int px, int py, int /*PDir*/, bool /*walled*/) {
    GameState& g = Game();
    switch (g.Level.SpecialGrid.Get(px, py)) {
        case 1: {
            const bool runWaiting = g.Message.eventinuse;
            StartMessage(std::string(g.Level.MsgSource.Get(px, py)), std::string(g.Level.MsgText.Get(px, py)));
            // While the tile's message is open the cell's events wait for
            // the reader; closing it resumes no action run, so actions left
            // over from an earlier run are dropped. A run that already waits
            // keeps waiting as it was.
            if (!runWaiting && g.Flags.unloaded()) {
                g.Message.leftoveractions.clear();
                g.Message.eventinuse = true;
            }
            break;
        }
        case 2:
            g.Clock.WarpHappened = true;
            Changemap(GameValue::Text(std::string(g.Level.WarpMap.Get(px, py))), GameValue::Truth(true),
                      GameValue::Text(std::string(g.Level.WarpPos.Get(px, py))));
            break;
        default:
            break;
    }
}

}  // namespace mv
