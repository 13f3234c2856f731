// The map click that places an NPC hands the cell to the NPC editor, a page
// of the creators window ("NPCs" in the Edit menu opens it too).
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/tool_window_text.h"

namespace mv {

namespace {

// Without the creators window there is no NPC page: the editor says so and
// is never left waiting for it.
void NoNPCPage(LevelMaker& editor) {
    Say(ObjectNotice::Of("The NPC editor is not part of this version of Morvane yet."));
    editor.state.pick.NPCLocation.clear();
    editor.setting = false;
}

}  // namespace

void LevelMaker::OpenNPCPage() {
    if (const auto& picked = Creators().npcLocationPicked) picked();
    else NoNPCPage(*this);
}

}  // namespace mv
