#pragma once
// The notices saves and reads leave for the author (formats/save_notices.h)
// shown in a message box once the program's event loop is free: never in the
// middle of the file step that met them, whatever window was at work.
#include <string>

#include "formats/save_notices.h"

namespace mv::platform {

// From now on, each notice kept is shown under `title` ("Morvane").
void ShowSaveNoticesAsTheyCome(std::string title);

// Shows the notices kept so far.
void ShowSaveNoticesKept(const std::string& title);

// The notice's text with each path named as the program folder names it
// ("\tilesets"), or in full when it lies outside.
std::string ShownSaveNoticeText(const SaveNotice& notice);

}  // namespace mv::platform
