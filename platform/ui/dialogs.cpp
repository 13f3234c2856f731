#include "platform/ui/dialogs.h"

#include "platform/ui/scripted_dialogs.h"

namespace mv::platform {
namespace {

Dialogs* installed = nullptr;

// With nothing installed every dialog is an unexpected one.
Dialogs& Unanswered() {
    static ScriptedDialogs none;
    return none;
}

}  // namespace

Dialogs& CurrentDialogs() { return installed ? *installed : Unanswered(); }

void SetDialogs(Dialogs* dialogs) { installed = dialogs; }

}  // namespace mv::platform
