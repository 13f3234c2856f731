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
    explicit GameWindowSteps(Main& main) : main_(main) {}

    void MoveChar(int keyCode) override { main_.MoveChar(keyCode); }
    std::string MoveNPC(const std::string& record, const NpcChange& c) override {
        return main_.MoveNPC(record, c.Newx, c.Newy, c.Sprite, c.TVisible, c.TWanders, c.ImagePath, c.FPlayer,
                             c.FWarp, c.EPlayer, c.NPCAnim, c.NPCAnimSprite);
    }
    void RedrawMap() override { main_.UpdateLevel(0, 0); }
    void DoEvents() override { platform::DoEvents(); }
    void Repaint() override { main_.repaint(); }
    void Sleep(std::int64_t ms) override { platform::Sleep(ms); }

private:
    Main& main_;
};

}  // namespace

bool Main::MoveAction(const std::string& ObjectStep) {
    GameWindowSteps steps(*this);
    return MoveScript(Game(), GameTextures(), steps).Play(ObjectStep);
}

}  // namespace mv
