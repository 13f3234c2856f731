// The event engine of the game window: the event scan (CheckEvents) and the
// action interpreter (EventActions). The rules are events/event_scan.h's,
// action_run.h's and change_variable.h's; this file connects them to the
// window's message, map, shop, prompt, battle and music.
//
// The work of the engine is a stack, Message.pendingRuns: runs, and scans
// with the run of what they fire, the next one at the back. A run's re-scan
// goes under whatever the run put there while it ran, so it follows that.
// Scans that are the last thing their run does (the cell the last step of a
// run's last Move action ends on, the map a Warp enters) are put there too,
// instead of being made inside the run: a chain of events that hand the
// player on runs one link after the other on this loop, as long as the map
// makes it, and only a chain that repeats itself is stopped
// (events/event_chain.h). While a run waits for the player the loop stops;
// what is left waits behind it and goes on once the run it waits for is over.
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "events/action_run.h"
#include "events/event_scan.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "state/equipment_sheets.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/shared_services.h"
#include "state/textures.h"
#include "world/battle_start.h"

namespace mv {

namespace {

QImage& Sheet(Textures& t, SheetSlot slot) {
    switch (slot) {
        case SheetSlot::Weapon: return t.grossweapon;
        case SheetSlot::Armour: return t.grossbody;
        case SheetSlot::Shield: return t.grossshield;
        case SheetSlot::Helmet: return t.grosshead;
        case SheetSlot::Boots: return t.grossboots;
        case SheetSlot::Gloves: return t.grossgloves;
    }
    return t.grossbody;
}

class WindowActions final : public ActionHost {
public:
    // `later`: where what the run leaves to do goes in Message.pendingRuns;
    // `link`: the chain link the run belongs to.
    WindowActions(Main& main, std::size_t later, EventChainRef link) : m_(main), later_(later), link_(link) {}

    void CheckForDeath() override { m_.CheckForDeath(); }
    void UpdateStats() override { m_.UpdateStats(); }
    void RedrawMap() override { m_.UpdateLevel(0, 0); }
    bool LoadSheet(SheetSlot slot, const std::string& storedPath) override {
        std::optional<QImage> picture = LoadProgramPicture(storedPath);
        if (!picture) return false;  // the sheet keeps the picture it had
        Sheet(GameTextures(), slot) = std::move(*picture);
        m_.UpdateCharacterPic();
        return true;
    }
    bool PictureReadable(const std::string& storedPath) override {
        return LoadProgramPicture(storedPath).has_value();
    }
    void EnterMap(const std::string& storedPath) override {
        m_.Changemap(GameValue::Text(storedPath), GameValue::Truth(false), GameValue::Text(""));
    }
    void ShowNotice(const std::string& text, const std::string& caption) override { m_.ShowPopup(text, caption); }

    void StartMessage(const std::string& speaker, const std::string& text) override { m_.StartMessage(speaker, text); }
    void OpenShop(const std::string& data) override { m_.OpenShop(data); }
    void StartBattle() override {
        m_.mvmid.Command("Pause");
        m_.daynight.Pause();
        m_.NPCWander.SetEnabled(false);
        ShowBattleScreen();
    }
    void ChangeTune(const std::string& storedPath) override {
        LevelState& level = Game().Level;
        level.musicpath.clear();
        m_.mvmid.Command("Close");
        level.musicpath = storedPath;
        m_.mvmid.SetFileName(platform::ProgramFolderText() + storedPath);
        // The device now holds this tune: a map with the same tune lets it play on.
        level.PlayingTune = storedPath;
        if (Game().Flags.PlayMusic) {
            m_.mvmid.Command("Open");
            m_.mvmid.Command("Play");
        }
    }
    void PlaySound(const std::string& fileName) override { PlaySoundEffect(fileName); }
    void ShowPrompt(const std::string& data) override { m_.ShowPrompt(data); }
    void BeforeLastAction() override { lastAction_ = true; }
    bool MoveAction(const std::string& data) override { return m_.MoveAction(data, lastAction_); }
    void Warp(const std::string& mapPath, const std::string& position) override {
        // A warp ends its run: the new map's "Player Enters" events run after it.
        const bool before = m_.scansAfterRun_;
        m_.scansAfterRun_ = true;
        m_.Changemap(GameValue::Text(mapPath), GameValue::Truth(true), GameValue::Text(position));
        m_.scansAfterRun_ = before;
    }
    // The re-scan is the run's last step: the engine makes it once the run
    // and what the run put off are over.
    void ScanAgain(bool enters, const GameValue& x, const GameValue& y, const HeldBackEvents& events) override {
        GameState& g = Game();
        PendingRun rescan{PendingRun::Kind::Rescan, {}, ContextHere(g, enters, x, y, events), link_};
        // While the run waits the scan fires nothing: it holds its list back
        // at once, for the run that resumes this one.
        if (g.Message.eventinuse) {
            m_.DoPending(std::move(rescan));
            return;
        }
        InsertPendingRun(g, later_, std::move(rescan));
    }

private:
    Main& m_;
    std::size_t later_;
    EventChainRef link_;
    bool lastAction_ = false;
};

std::optional<std::string> Scan(bool playerEnters, const GameValue& x, const GameValue& y, HeldBackEvents events) {
    // The window handles its pending events after every element, so keys and
    // timer ticks run nested inside the scan.
    return ScanEvents(Game(), playerEnters, x, y, std::move(events), [] { platform::DoPendingEvents(); });
}

// Runs still nest where a scan is not the last thing its run does (a Move
// step with more actions after it, a map entered by Change Variable). Such
// a chain is as long as the map makes it; this much of the stack is the
// most it may take before the engine stops it rather than overflow.
std::uintptr_t MostEngineStack() {
    rlimit limit{};
    constexpr std::uintptr_t kFallback = std::uintptr_t{4} << 20;
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kFallback;
    return static_cast<std::uintptr_t>(limit.rlim_cur) / 2;
}

std::uintptr_t StackHere() {
    volatile char here = 0;
    return reinterpret_cast<std::uintptr_t>(&here);
}

}  // namespace

void Main::CheckEvents(bool PlayerEnters, const GameValue& NewPlayerX, const GameValue& NewPlayerY,
                       const std::string& SelEventList) {
    PendingRun scan{PendingRun::Kind::Scan, {}, ContextHere(Game(), PlayerEnters, NewPlayerX, NewPlayerY, SelEventList),
                    runningLink_};
    if (scansAfterRun_) {
        InsertPendingRun(Game(), laterRunsAt_, std::move(scan));
        return;
    }
    RunPending(std::move(scan));
}

void Main::EventActions(const std::string& ActionCode) {
    PendingRun run{PendingRun::Kind::Run, ActionCode, StoredRunContext(Game()), runningLink_};
    if (scansAfterRun_) {
        InsertPendingRun(Game(), laterRunsAt_, std::move(run));
        return;
    }
    RunPending(std::move(run));
}

void Main::RunPending(PendingRun first) {
    MessageState& m = Game().Message;
    if (liveEngineCalls_ == 0) {
        eventChains_.StartChain();
        engineStackStart_ = StackHere();
    } else {
        if (eventChains_.Stopped()) return;
        static const std::uintptr_t most = MostEngineStack();
        const std::uintptr_t here = StackHere();
        const std::uintptr_t used = here < engineStackStart_ ? engineStackStart_ - here : here - engineStackStart_;
        if (used > most) {
            StopEndlessChain(true);
            return;
        }
    }
    // A call made while the engine is under way (a step inside a Move
    // action) does its own work only: the work under it belongs to the calls
    // still under way. A call of its own (a step, a message closed) goes on
    // with everything pending, the runs that waited behind the one resumed.
    const std::size_t base = liveEngineCalls_ > 0 ? m.pendingRuns.size() : 0;
    ++liveEngineCalls_;
    struct Leave {
        int& calls;
        ~Leave() { --calls; }
    } leave{liveEngineCalls_};

    DoPending(std::move(first));
    while (m.pendingRuns.size() > base && !m.eventinuse) {
        PendingRun next = std::move(m.pendingRuns.back());
        m.pendingRuns.pop_back();
        DoPending(std::move(next));
    }
}

void Main::DoPending(PendingRun work) {
    GameState& g = Game();
    // Nothing more of a stopped chain runs, whatever the runs still under
    // way leave behind.
    if (eventChains_.Stopped()) return;
    if (work.kind == PendingRun::Kind::Run) {
        RunFired(work.actions, work.context, work.cause);
        return;
    }
    RunContext& c = work.context;
    // Put off on a map the player has left since (and perhaps entered again).
    if (!OnTheMapOf(g, c)) return;
    // A scan on a trigger of its own is a link of a chain; a re-scan goes
    // on with the link of the run that made it.
    const bool link = work.kind == PendingRun::Kind::Scan;
    const std::string list = link ? c.leftoverevents.Text() : std::string();
    const std::optional<std::string> fired =
        Scan(c.TriggerIsEnter, c.TriggerX, c.TriggerY, std::move(c.leftoverevents));
    // A fired event without actions starts nothing, not even a re-scan.
    if (!fired || fired->empty()) return;
    EventChainRef cause = work.cause;
    if (link) {
        const std::optional<EventChainRef> next =
            eventChains_.Link(g, c.TriggerIsEnter, c.TriggerX, c.TriggerY, list, *fired, work.cause);
        if (!next) {
            StopEndlessChain(eventChains_.Full());
            return;
        }
        cause = *next;
    }
    RunFired(*fired, StoredRunContext(g), cause);
}

void Main::RunFired(const std::string& actions, const RunContext& context, EventChainRef link) {
    GameState& g = Game();
    const std::size_t later = g.Message.pendingRuns.size();
    const bool scansAfterRun = scansAfterRun_;
    const std::size_t laterRunsAt = laterRunsAt_;
    const EventChainRef runningLink = runningLink_;
    scansAfterRun_ = false;
    laterRunsAt_ = later;
    runningLink_ = link;
    WindowActions host(*this, later, link);
    RunActions(g, host, actions, context);
    scansAfterRun_ = scansAfterRun;
    laterRunsAt_ = laterRunsAt;
    runningLink_ = runningLink;
}

void Main::StopEndlessChain(bool endRunsUnderWay) {
    GameState& g = Game();
    eventChains_.Stop();
    g.Message.pendingRuns.clear();
    // A chain stopped deep down, or after its most links, may have many runs
    // under way, one inside the other: each ends at its next Move step, as
    // when the player left the map. A chain that repeated itself leaves the
    // runs under way to finish their own actions, which fire nothing more.
    if (endRunsUnderWay) g.Message.MoveAborted = true;
    ShowPopup(kEndlessEventsNotice, kEventErrorCaption);
}

}  // namespace mv
