#include "creators/asset_tools_menus.h"

#include <QAction>
#include <QVariant>

#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/map/level_maker.h"
#include "state/main_window.h"

namespace mv {

void ConnectAssetToolMenus(LevelMaker& editor) {
    constexpr const char* kConnected = "assetToolsConnected";
    if (editor.property(kConnected).toBool()) return;
    editor.setProperty(kConnected, true);
    QObject::connect(editor.mnuMapTilesCreate, &QAction::triggered, &editor,
                     [&editor] { TilesetCreator::ToggleFromEditor(editor); });
    QObject::connect(editor.mnuFileCreateVantor, &QAction::triggered, &editor, [] { RegVantor::Open(); });
    QObject::connect(editor.mnuFileEditVantor, &QAction::triggered, &editor, [] { RegVantor::EditExisting(); });
}

void ConnectAssetTools(Main& game) {
    std::function<void()> open = game.later.openLevelEditor;
    game.later.openLevelEditor = [open] {
        if (open) open();
        if (LevelMaker* editor = LevelMaker::Existing()) ConnectAssetToolMenus(*editor);
    };
}

}  // namespace mv
