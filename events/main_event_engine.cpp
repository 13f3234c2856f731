// The event engine of the game window: the event scan (CheckEvents) and the
// action interpreter (EventActions). The rules are events/event_scan.h's,
// action_run.h's and change_variable.h's; this file connects them to the
// window's message, map, shop, prompt, battle and music.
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
    explicit WindowActions(Main& main) : m_(main) {}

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
    void Warp(const std::string& mapPath, const std::string& position) override {
        m_.Changemap(GameValue::Text(mapPath), GameValue::Truth(true), GameValue::Text(position));
    }
    void OpenShop(const std::string& data) override { m_.OpenShop(data); }
    bool MoveAction(const std::string& data) override { return m_.MoveAction(data); }
    void StartBattle() override {
        m_.mvmid.Command("Pause");
        m_.daynight.SetEnabled(false);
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
    // The re-scan is the run's last step; EventActions makes it after the
    // run has returned, so a long line of events of one trigger does not
    // nest one run inside the other.
    // The run asks for it with the trigger and held-back events of its own
    // context, which RunEvent holds.
    void ScanAgain(bool, const GameValue&, const GameValue&, const std::string&) override { rescan = true; }
    bool rescan = false;

private:
    Main& m_;
};

// Runs still nest where an action starts another scan: a warp's map entry
// scans the new map's "Player Enters" events, whose run may warp again. Maps
// whose entry events send the player to each other would nest without end
// and exhaust the stack; past this depth the run is stopped.
constexpr int kMostNestedRuns = 32;
int nestedRuns = 0;

std::optional<std::string> Scan(bool playerEnters, const GameValue& x, const GameValue& y, std::string events) {
    // The window handles its pending events after every element, so keys and
    // timer ticks run nested inside the scan.
    return ScanEvents(Game(), playerEnters, x, y, std::move(events), [] { platform::DoPendingEvents(); });
}

}  // namespace

void Main::CheckEvents(bool PlayerEnters, const GameValue& NewPlayerX, const GameValue& NewPlayerY,
                       const std::string& SelEventList) {
    const std::optional<std::string> fired = Scan(PlayerEnters, NewPlayerX, NewPlayerY, SelEventList);
    // A fired event without actions starts nothing, not even a re-scan.
    if (fired && !fired->empty()) RunEvent(*fired, StoredRunContext(Game()));
}

void Main::EventActions(const std::string& ActionCode) { RunEvent(ActionCode, StoredRunContext(Game())); }

void Main::RunEvent(const std::string& actions, RunContext context) {
    if (nestedRuns >= kMostNestedRuns) {
        ShowPopup(kEndlessEventsNotice, kEventErrorCaption);
        return;
    }
    ++nestedRuns;
    struct Leave {
        ~Leave() { --nestedRuns; }
    } leave;

    std::string next = actions;
    for (;;) {
        WindowActions host(*this);
        RunActions(Game(), host, next, context);
        if (!host.rescan) return;
        const std::optional<std::string> fired = Scan(context.TriggerIsEnter, context.TriggerX, context.TriggerY,
                                                      std::move(context.leftoverevents));
        if (!fired || fired->empty()) return;
        next = *fired;
        context = StoredRunContext(Game());
    }
}

}  // namespace mv
