#pragma once
// The level editor window LevelMaker ("Morvane Level Creator"). One class
// whose methods are defined in the folders of the subsystems they belong
// to: editor/map/level_maker*.cpp (window, map file, view, painting, fills,
// undo, size, palette, tileset) and editor/objects/level_maker_*.cpp (the
// level objects and tools). The rules live in plain classes of those folders;
// the handlers here call them and show the outcome.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "editor/map/common_dialog.h"
#include "editor/map/editor_tileset.h"
#include "editor/map/map_edit_state.h"
#include "editor/map/map_view.h"
#include "platform/graphics/picture.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace mv {

class Main;

namespace platform {
class PictureBox;
}

class LevelMaker : public QWidget {
    Q_OBJECT

public:
    explicit LevelMaker(QWidget* parent = nullptr);
    ~LevelMaker() override;

    // The one editor window, made the first time it is used; afterwards it
    // is only hidden and shown again.
    static LevelMaker& Get();
    static LevelMaker* Existing();

    // The game window "Return to Main" goes back to.
    Main* game = nullptr;
    // Ends the program at once (the exits); tests replace it.
    std::function<void()> EndProgram;

    // --- Public state other windows read and write ---
    MapEditState state;
    bool& setting = state.setting;
    bool& LChanged = state.LChanged;
    std::string loadedtileset;  // "default.mvt"
    bool LoadedTSet = false;
    CommonDialog save;  // the shared common file dialog

    // --- Life cycle (level_maker.cpp, level_maker_life.cpp) ---
    void Form_Load();
    void Form_Activate();
    // The close box: false keeps the editor open.
    bool Form_Unload();
    void mnuMapExit_Click();
    void mnuMapReturn_Click();
    void mnuMapNew_Click();
    void ClearLevel(int mode);
    // Shown from the game's "(C)reate Custom Levels": loads once, then shows.
    void OpenFromGame();
    // The unsaved-changes question of the exits; false: stay.
    bool MayClose();
    // The comment log for the program's exits; nothing when it must be left alone.
    std::optional<std::string> CommentLogText() const;

    // --- Map file (level_maker_files.cpp) ---
    void saveg(const std::string& cpath);
    void mnuMapSave_Click();
    void mnuMapSaveAs_Click();
    void mnuMapLoad_Click();

    // --- Size (level_maker_size.cpp) ---
    void UpdateLevelSize(int op);
    void cmdokms_Click();
    void cmdUpdate_Click();
    void cmdcancelms_Click();

    // --- Undo and fills (level_maker_edit.cpp) ---
    void exeundo();
    void mnuUndo_Click();
    void cmdLevelFill_Click();
    void cmdScreenFill_Click();

    // --- Tileset and palette (level_maker_tiles.cpp) ---
    // False when nothing was loaded.
    bool UpdateTileset(std::string& TSetPath, int ExtraProps);
    void mnuMapTilesLoad_Click();
    void UpdateTiles();
    void picTiles_MouseDown(int xTwips, int yTwips);
    void picTiles_MouseMove(int xTwips, int yTwips);

    // --- Map view (level_maker_view.cpp) ---
    void UpdateLevel();
    void DrawPic(int wx, int wy, int warpormsg);
    void HorScroll();
    void VerScroll();
    void ShowNPCs();

    // --- Painting and map clicks (level_maker_paint.cpp) ---
    void showlevel_MouseDown(int xTwips, int yTwips);
    void showlevel_MouseMove(int xTwips, int yTwips);
    void showlevel_MouseUp();
    void ctile_Click(int Index);
    void lblTileOps_Click(int Index);
    void Form_MouseMove();

    // --- Calls into the level object tools, the event editor and the
    // creators window; stand-ins until those are built
    // (level_maker_tools_standin.cpp) ---
    void OpenWarpFrame();
    void OpenMessageFrame();
    void RedrawGIs();
    void OpenPileEditor();
    void OpenNPCPage();
    void ShowEventCreator(bool withFocus);
    void ResetEventCreator();
    void DrawEvents();
    void ResetObjectTools();

    // --- Controls ---
    QMenuBar* menuBar = nullptr;
    QMenu* mnuMap = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuMapReturn = nullptr;
    QAction* mnuMapTilesLoad = nullptr;
    QAction* mnuMapTilesCreate = nullptr;
    QAction* mnuMapNew = nullptr;
    QAction* mnuMapSave = nullptr;
    QAction* mnuMapSaveAs = nullptr;
    QAction* mnuMapLoad = nullptr;
    QAction* mnuFileCreateVantor = nullptr;
    QAction* mnuFileEditVantor = nullptr;
    QAction* mnuMapExit = nullptr;
    QAction* mnuUndo = nullptr;

    platform::PictureBox* showlevel = nullptr;
    platform::Picture totallevel;
    platform::Picture picTiles1;  // the whole tileset picture
    platform::Picture picshowspec;  // the marker picture
    QScrollBar* HScroll = nullptr;
    QScrollBar* VScroll = nullptr;
    std::array<QLabel*, 39> numbertiles{};
    QCheckBox* chkShowGFX = nullptr;
    QCheckBox* chknight = nullptr;
    QLineEdit* txtencounter = nullptr;
    QLabel* lblCurTile = nullptr;
    QLabel* lblCurLevel = nullptr;
    QFrame* showselected = nullptr;

    QGroupBox* tileframe = nullptr;
    platform::PictureBox* picTiles = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QFrame* hlsel = nullptr;
    QFrame* showselected1 = nullptr;
    QPushButton* cmdScreenFill = nullptr;
    QPushButton* cmdLevelFill = nullptr;
    std::array<QLineEdit*, 4> txtlvlstats{};
    QPushButton* cmdUpdate = nullptr;

    QGroupBox* gametiles = nullptr;
    std::array<QLabel*, 3> ctile{};
    std::array<QLabel*, 2> lblTileOps{};

    QGroupBox* mapsetup = nullptr;
    QPushButton* cmdokms = nullptr;
    QPushButton* cmdcancelms = nullptr;

    QPlainTextEdit* txtLog = nullptr;

    // The NPC pictures drawn on the view, each loaded once per level.
    NpcPictures npcPictures;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildView();
    void BuildTileFrame();
    void BuildGameTiles();
    void BuildSetupFrame();
    void SetBorder(QLabel* label, bool on);
    void ShowCurrentLevelPath(const std::string& stored);
    void ShowLevelSize();
    // The program's end after an exit was agreed: the comment log, the
    // display mode, the end.
    void EndEditor();
    // A save question's answer: true when the level was saved (or needs no
    // save), false when the user or a failed save keeps the editor open.
    bool SaveBeforeLeaving();
    bool InsideView(int cx, int cy) const;
    // The folder the map dialogs start in.
    std::string MapDialogFolder() const;
    // The Save As dialog and the save, whatever tool is open (the exits'
    // questions use it too).
    void SaveMapAs();
    // Reads a tileset (asking for one when the name is empty) with the
    // notices of a failure; nothing is changed here.
    std::optional<EditorTileset> ReadTileset(std::string& TSetPath);
    // Makes a read tileset the editor's: picture, values, name, palette.
    void CommitTileset(EditorTileset tileset);
    // The window follows a level that was swapped in by a load.
    void ShowLoadedLevel();

    bool loaded_ = false;
    bool commentLogWritable_ = true;
};

// Connects the game window's way to the editor ("(C)reate Custom Levels")
// and its exits' questions to the editor window.
void ConnectLevelEditor(Main& game);

}  // namespace mv
