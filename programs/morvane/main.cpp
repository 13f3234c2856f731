#include <QApplication>

#include "creators/asset_tools_menus.h"
#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"
#include "platform/media/sequencer_device.h"
#include "platform/system/scaled_start.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/save_notices_shown.h"
#include "state/main_window.h"

int main(int argc, char** argv) {
    auto args = mv::platform::PrepareScaledStart(argc, argv);
    mv::platform::StartAudio();
    QApplication app(args.argc, args.argv);
    mv::platform::QtDialogs qtDialogs;
    mv::platform::SetDialogs(&qtDialogs);
    // What a save or a read meets that its own notice does not say.
    mv::platform::ShowSaveNoticesAsTheyCome("Morvane");

    // The game window is the start-up window: its load starts the intro.
    mv::Main& window = mv::Main::Get();
    mv::ConnectLevelEditor(window);
    mv::ConnectCreators(window);
    mv::ConnectAssetTools();
    window.Form_Load();
    window.show();
    return app.exec();
}
