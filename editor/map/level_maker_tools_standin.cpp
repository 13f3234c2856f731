// Stand-ins for the level editor's object tools (warp and message frames,
// the pile editor, the level enemies), the event editor and the creators
// window, until those are built. A frame that does not exist yet says so and
// acts as its Cancel, so the editor is never left waiting for it.
#include <QLabel>

#include "editor/map/level_maker.h"
#include "platform/ui/dialogs.h"

namespace mv {

namespace {

void NotYet(const char* what) {
    platform::CurrentDialogs().ShowMessageBox(std::string(what) + " are not part of this version of Morvane yet.",
                                              "Morvane", platform::MessageButtons::Ok,
                                              platform::MessageIcon::Information);
}

}  // namespace

void LevelMaker::OpenWarpFrame() {
    NotYet("Warp tiles");
    state.brush.PendingWarpTile.clear();
    SetBorder(ctile[1], false);
    setting = false;
}

void LevelMaker::OpenMessageFrame() {
    NotYet("Message tiles");
    state.brush.PendingMessageTile.clear();
    setting = false;
}

void LevelMaker::RedrawGIs() {}

void LevelMaker::OpenPileEditor() {
    NotYet("Ground-item piles");
    state.pick.PileLocation.clear();
    setting = false;
}

void LevelMaker::OpenNPCPage() {
    NotYet("Non-player characters");
    state.pick.NPCLocation.clear();
    setting = false;
}

void LevelMaker::ShowEventCreator(bool) {
    NotYet("Level events");
    setting = false;
}

void LevelMaker::ResetEventCreator() { state.pick.PickingEventTile = false; }

void LevelMaker::DrawEvents() {}

void LevelMaker::ResetObjectTools() {}

}  // namespace mv
