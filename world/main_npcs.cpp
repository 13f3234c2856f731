// The NPCs of the map being played: their events (CheckNPCs), the scripted
// changes of the Move action (MoveNPC) and the NPC tick (NPCWander_Timer).
// The rules are world/npc_events.h's, npc_change.h's and npc_movement.h's.
#include <cstdint>

#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "world/npc_change.h"
#include "world/npc_events.h"
#include "world/npc_movement.h"

namespace mv {

void Main::CheckNPCs(int PlayerX, int PlayerY) {
    const NpcEvents found = GatherNpcEvents(Game().Level, PlayerX, PlayerY);
    if (!found.notice.empty()) {
        ShowPopup(found.notice, kNpcErrorCaption);
        return;
    }
    // The trigger "Item" makes every event of the list a candidate.
    if (found.run) CheckEvents(false, GameValue::Text("Item"), GameValue::Text("Item"), found.events);
}

std::string Main::MoveNPC(const std::string& NPCString, const GameValue& Newx, const GameValue& Newy,
                          const GameValue& Sprite, const GameValue& TVisible, const GameValue& TWanders,
                          const GameValue& ImagePath, const GameValue& FPlayer, const GameValue& FWarp,
                          const GameValue& EPlayer, const GameValue& NPCAnim, const GameValue& NPCAnimSprite) {
    return mv::MoveNPC(Game().Level, NPCString,
                       NpcChange{Newx, Newy, Sprite, TVisible, TWanders, ImagePath, FPlayer, FWarp, EPlayer, NPCAnim,
                                 NPCAnimSprite});
}

void Main::NPCWander_Timer() {
    // A tick that finds one under way (its NPC events let the window handle
    // its messages), or a command waiting on its dialog, does nothing.
    if (npcTickRunning_ || Game().InPlay.Held()) return;
    npcTickRunning_ = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{npcTickRunning_};

    platform::DoEvents();
    GameState& g = Game();
    if (g.Flags.unloaded() || g.Flags.InCombat || g.Message.eventinuse || g.InPlay.Held() || g.Level.MapNPCs.empty())
        return;

    // An NPC that meets the player runs its events in its turn; the NPCs
    // after it step where those events left the player and the NPCs. Once
    // an event has taken the player to another map, or the game was
    // replaced or ended while the events let the window handle its
    // messages, the rest of the tick belongs to what was left behind.
    const std::string mapPath = g.Level.CurrentMapPath;
    const std::uint64_t game = g.InPlay.Number();
    const auto stillHere = [&] { return g.InPlay.StillInPlay(game) && g.Level.CurrentMapPath == mapPath; };
    MoveMapNPCs(g.Level, g.Player, npcSteering, [&](CellPosition npc) {
        CheckNPCs(npc.x, npc.y);
        return stillHere();
    });
    if (stillHere()) UpdateLevel(0, 0);
}

}  // namespace mv
