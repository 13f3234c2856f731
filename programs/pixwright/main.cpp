/*
 * Starts the program: the scaled-start arguments feed QApplication, Qt dialogs are installed for
 * the platform layer, and the main window runs.
 */
#include <QApplication>

#include "pixwright/pixwright_main.h"
#include "platform/system/scaled_start.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/save_notices_shown.h"

int main(int argc, char** argv) {
    auto args = mv::platform::PrepareScaledStart(argc, argv);
    QApplication app(args.argc, args.argv);
    mv::platform::QtDialogs dialogs;
    // dialogs lives until main returns, so the pointer given here stays valid through the event
    // loop.
    mv::platform::SetDialogs(&dialogs);
    mv::platform::ShowSaveNoticesAsTheyCome("Pixwright");
    mv::pixwright::Main window;
    window.show();
    return app.exec();
}
