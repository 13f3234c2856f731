// Stand-ins for the creators window's pages, until those are built. A frame
// that does not exist yet says so and acts as its Cancel, so the editor is
// never left waiting for it.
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

void LevelMaker::OpenNPCPage() {
    NotYet("Non-player characters");
    state.pick.NPCLocation.clear();
    setting = false;
}

}  // namespace mv
