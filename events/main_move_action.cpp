// The Move action of the game window: the script (events/move_script.h)
// steps the player and the NPCs through the window's own procedures.
#include "events/move_script.h"
#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/textures.h"

namespace mv {

namespace {

class GameWindowSteps : public MoveScriptWindow {
public:
    GameWindowSteps(Main& main, bool endsRun) : main_(main), endsRun_(endsRun) {}

    void MoveChar(int keyCode) override { main_.MoveChar(keyCode); }
    std::string MoveNPC(const std::string& record, const NpcChange& c) override {
        return main_.MoveNPC(record, c.Newx, c.Newy, c.Sprite, c.TVisible, c.TWanders, c.ImagePath, c.FPlayer,
                             c.FWarp, c.EPlayer, c.NPCAnim, c.NPCAnimSprite);
    }
    void RedrawMap() override { main_.UpdateLevel(0, 0); }
    void DoEvents() override { platform::DoEvents(); }
    void Repaint() override { main_.repaint(); }
    void Sleep(std::int64_t ms) override { platform::Sleep(ms); }
    void ShowNotice(const std::string& text, const std::string& caption) override { main_.ShowPopup(text, caption); }
    // The last step of a run's last action: the scans it starts (the cell
    // stepped onto, a map entered) are put off until the run is over, so a
    // slide of tiles each moving the player on runs one tile after the
    // other, not one inside the other.
    void BeforeLastStep() override {
        if (endsRun_) main_.scansAfterRun_ = true;
    }

private:
    Main& main_;
    bool endsRun_;
};

}  // namespace

bool Main::MoveAction(const std::string& ObjectStep, bool endsRun) {
    const bool scansAfterRun = scansAfterRun_;
    GameWindowSteps steps(*this, endsRun);
    const bool goesOn = MoveScript(Game(), GameTextures(), steps).Play(ObjectStep);
    scansAfterRun_ = scansAfterRun;
    return goesOn;
}

}  // namespace mv
