#pragma once
// The action interpreter: runs the actions of a fired event in order. A
// Message, Prompt, Shop or Combat action makes the run wait for the player:
// the actions after it are queued in Message.leftoveractions and run when
// the message, prompt or shop is closed. A Warp, a Move that took the player
// to another map and a Change Variable without its "&" end the run at once;
// any other run ends by scanning the held-back events again with the stored
// trigger, unless a Message, Warp, Shop or Combat action ran in it.
//
// Everything the actions show or start is behind ActionHost; the run itself
// only keeps the state of the game.
#include <string>
#include <string_view>

#include "events/change_variable.h"
#include "events/event_scan.h"
#include "formats/game_value.h"

namespace mv {

struct GameState;

class ActionHost : public ChangeVariableHost {
public:
    // Message (the message window shows text from speaker).
    virtual void StartMessage(const std::string& speaker, const std::string& text) = 0;
    // Warp: the map at the position "x;y" (either part may be "SL").
    virtual void Warp(const std::string& mapPath, const std::string& position) = 0;
    // Shop: the whole action from its data (the greeting frame shown and the
    // run made to wait, or the "Shop Error" notice when the keeper's picture
    // is missing).
    virtual void OpenShop(const std::string& data) = 0;
    // Move: false when a walking step found the player taken to another map,
    // which ends the run.
    virtual bool MoveAction(const std::string& data) = 0;
    // Combat: the map's tune paused, the day clock and the NPC tick stopped,
    // the battle window shown (InCombat is already set).
    virtual void StartBattle() = 0;
    // Change SFX.
    virtual void ChangeTune(const std::string& storedPath) = 0;
    virtual void PlaySound(const std::string& fileName) = 0;
    // Prompt: the whole action from its data (the answers listed, the prompt
    // shown and the run made to wait).
    virtual void ShowPrompt(const std::string& data) = 0;
    // Called before the run's last action: whatever that action starts is
    // the last thing the run does.
    virtual void BeforeLastAction() {}
    // The re-scan at the end of a run.
    virtual void ScanAgain(bool playerEnters, const GameValue& x, const GameValue& y, const HeldBackEvents& events) = 0;
};

// The notice shown when runs nest without end (maps whose entry events send
// the player to each other) and the game window stops them.
inline constexpr const char* kEndlessEventsNotice =
    "The events of this map call each other without end; the rest of them were stopped.";
inline constexpr const char* kEventErrorCaption = "Event Error";

// One run of an action list (possibly the empty text, which only re-scans)
// fired by the scan whose trigger and held-back events are `context`. A run
// that ends waiting for the player leaves its queue and context in Message
// for the run that resumes it. When the wait was begun by a run nested in
// this one (a Move step onto another event cell), this run goes behind that
// one instead, with its own queue and context, in Message.pendingRuns: it
// goes on once the nested run's wait and the rest of that run are over. A
// run during which another map was entered scans nothing again; its actions
// after "&Current Level" go on on the new map, once whatever the map's entry
// began there (its "Player Enters" events' message or prompt, and the rest of
// those runs through any further change of level) is over.
void RunActions(GameState& g, ActionHost& host, std::string_view actionList, const RunContext& context);
// Puts pending work into Message.pendingRuns at `at`, under whatever was put
// above that place since (it is done first); at the top when the list was
// emptied meanwhile (a chain of events stopped).
void InsertPendingRun(GameState& g, std::size_t at, PendingRun run);

// The run that resumes the one waiting (a message closed, a shop left, a
// prompt answered, a battle over): its context is the one in Message.
void RunActions(GameState& g, ActionHost& host, std::string_view actionList);

}  // namespace mv
