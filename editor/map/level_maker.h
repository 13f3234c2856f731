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
#include "platform/media/sequencer_device.h"
#include "state/held_file.h"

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
struct EnemyListFileRead;  // editor/objects/enemy_list_read.h
struct ObjectTools;  // the object tools' controls and state (editor/objects/object_tools.h)
// Made once per editor window, owned by it.
ObjectTools& MakeObjectTools(QWidget& window);

namespace platform {
class PictureBox;
class PlainTextBox;
class TypedTexts;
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
    // The tool window that keeps the focus over the editor: the last shown of
    // the creators window, the event editor and the tileset creator; null
    // when none is shown.
    QWidget* OpenToolWindow() const;
    // Gives the focus to that tool window while the editor is the active
    // window with no menu or dialog open; Later: once the pending events
    // have run.
    void HandFocusToOpenTool();
    void HandFocusToOpenToolLater();
    // Gives the focus to the open tool window, if any.
    void BringOpenToolForward();
    // True while a tool page or frame is open (`setting`), which the editor's
    // own commands wait for: the open tool window is brought forward.
    bool RefusedForOpenTool();
    // The close box: false keeps the editor open.
    bool Form_Unload();
    void mnuMapExit_Click();
    void mnuMapReturn_Click();
    void mnuMapNew_Click();
    void ClearLevel(int mode);
    // Shown from the game's "(C)reate Custom Levels": loads once, then shows.
    void OpenFromGame();
    // The unsaved-changes question of the exits; false: stay. A comment log
    // holding a letter its file cannot keep is named first, and the exit
    // waits for it to be mended.
    bool MayClose();
    // The comment log for the program's exits; nothing when it must be left
    // alone, or when it holds a letter its file cannot keep.
    std::optional<std::string> CommentLogText() const;
    // At an exit: the comment log, read through the editor (loaded hidden
    // when it was never opened), is written; when it cannot be, the author
    // is asked whether to leave without it. False: the author stays.
    bool KeepCommentLogAtExit();
    // The notice for a comment log holding a letter its file cannot keep;
    // empty when it may be written.
    std::string CommentLogRefusal() const;
    // The comment log box's one owner of its text: it shows `text`, the log
    // as its file holds it (read when the editor loads, or saved through the
    // file editor), and the exits write it back, what the author left as it
    // was spelled as the file spelled it. `writable`: the exits may write
    // the file. `mark`: of the file's bytes that hold `text` (none when none
    // do): a file that no longer holds them, changed by another window or
    // program, is not written over unasked.
    void ShowCommentLog(const std::string& text, bool writable, const std::optional<FileMark>& mark);
    // Whether putting `text` in the log box would lose notes its file does
    // not hold: the box's text is neither the one last read from the file
    // or saved to it, nor `text` itself.
    bool CommentLogLosesNotesTo(const std::string& text) const;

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
    // The tileset creator has saved the tileset this editor has open: its
    // picture and passabilities are read again at once, so the palette and
    // the next paint use the new ones. Cells already painted keep theirs.
    void ReadSavedTileset();
    void mnuMapTilesLoad_Click();
    void UpdateTiles();
    void picTiles_MouseDown(int xTwips, int yTwips);
    void picTiles_MouseMove(int xTwips, int yTwips);

    // --- Map view (level_maker_view.cpp) ---
    void UpdateLevel();
    // Draws level cell (x, y) again where the view shows it (the whole view
    // when it does not).
    void UpdateLevelCell(int x, int y);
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
    // The coordinate labels: a mouse over one takes the hover marker off the map.
    void numbertiles_MouseMove(int Index);
    // The one-tile image at the view's top left takes the mouse and does nothing with it.
    void defaultstart_MouseDown();
    void defaultstart_MouseMove();
    void defaultstart_MouseUp();

    // --- Calls into the creators window (level_maker_npcs.cpp) and the
    // event editor ---
    void OpenNPCPage();
    void ShowEventCreator(bool withFocus);
    void ResetEventCreator();
    // The level was cleared: the event editor empties its list and forgets
    // the removed event.
    void ClearEventCreator();
    void DrawEvents();
    // The event editor window, or null before it is loaded.
    QWidget* EventCreatorWindow() const;

    // --- Level objects and tools (editor/objects/level_maker_*.cpp) ---
    ObjectTools& tools = MakeObjectTools(*this);
    platform::SequencerDevice mvmid2;
    void BuildObjectTools();
    // The object tools follow a new or loaded level.
    void ResetObjectTools();
    void OpenWarpFrame();
    void OpenMessageFrame();
    void RedrawGIs();
    void OpenPileEditor();
    // The "New Pile" panel left without OK or Cancel (its frame closed, its
    // location pick given up, a new pile begun from the Insert menu): the
    // pile it edited stays as it was and the next OK makes a new pile.
    void LeavePileEdit();
    // Warps (level_maker_warps.cpp)
    void cmdBrowse_Click();
    void cmdDoneWarp_Click();
    void cmdcancelwarp_Click();
    void mnuEditWarps_Click();
    void curwarps_Click();
    void cmdBrowse1_Click();
    void cmdUpdateWarp_Click();
    void cmdDeleteWarp_Click();
    void cmdCancelWarpUpd_Click();
    void updWarpx_Change();
    void updWarpy_Change();
    void RedrawWarps();
    // Screen warps (level_maker_screen_warps.cpp)
    void mnuEditScreenWarps_Click();
    void cmdwbrowse_Click(int Index);
    void cmdclear1_Click(int Index);
    void cmdDone_Click();
    void cmdcancelswarps_Click();
    // Messages (level_maker_messages.cpp)
    void cmdokmsg_Click();
    void cmdcancelmsg_Click();
    void optptouchs_Click();
    void optpenters_Click();
    void txtmsgcoord_Change(int Index);
    void mnuEditMessages_Click();
    void curmsg_Click();
    void updptouchs_Click();
    void updpenters_Click();
    void cmdmsgupdate_Click();
    void cmdmsgdelete_Click();
    void cmdmsgcancel_Click();
    void RedrawMessages();
    // Ground-item piles and the Insert menu (level_maker_piles.cpp)
    void mnuEditGIs_Click();
    void cmdGIs_Click(int Index);
    void cmdMoveNP_Click(int Index);
    void lstNP_Click(int Index);
    // Fills the pile chooser anew from the lists as last read.
    void ShowPileChoices();
    void RedrawTotalGIs();
    void mnuInsertImage_Click();
    void mnuInsertNPC_Click();
    void mnuEditNPCs_Click();  // (level_maker_menus.cpp)
    void mnuInsertGI_Click();
    void mnuInsertEvent_Click();
    void mnuevents_Click();
    // Level enemies (level_maker_enemies.cpp)
    void mnuEditEnemyLevels_Click();
    void cmdaddenem_Click();
    void cmdaddenok_Click();
    void Command1_Click();
    void cmdremenem_Click();
    void cmdCancelEn_Click();
    void txtencounter_Change();
    void cmdcreateset_Click();
    void cmdloadset_Click();
    // Music (level_maker_music.cpp)
    void mnuEditMusic_Click();
    void cmdchangemusic_Click();
    void cmdclosemusic_Click();
    void mnuToolsMidi_Click();
    void cmdbrowsemidis_Click();
    void cmdplay_Click();
    void cmdstop_Click();
    void cmdclosemidi_Click();
    void mvmid2_Done(int NotifyCode);
    // Tools, vantor and help menus (level_maker_menus.cpp)
    void mnuMapTilesCreate_Click();
    void mnuFileCreateVantor_Click();
    void mnuFileEditVantor_Click();
    void mnuToolsNPC_Click();
    void mnuToolsEnCreator_Click();
    void mnuToolsMiscCreator_Click();
    void mnuToolsSpellCreator_Click();
    void mnuToolsItemCreator_Click();
    void mnuToolsPixwright_Click();
    void mnuHelpGeneral_Click();
    void mnuHelpAbout_Click();
    // The creators window and the tileset creator, each null before it is loaded.
    QWidget* CreatorsWindow() const;
    QWidget* TilesetCreatorWindow() const;
    // File editor and comment log (level_maker_file_editor.cpp)
    void mnuToolFile_Click();
    void cmdloadcont_Click();
    void cmdsavcont_Click();
    void cmdclosefilecontent_Click();
    void cmdComment_Click();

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
    // The view as composed; the box shows it without a copy of its own, so
    // it is drawn into in place.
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
    QLabel* defaultstart = nullptr;  // hidden: the start is drawn with the markers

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

    platform::PlainTextBox* txtLog = nullptr;

    // The progress panel of the map save and load and of a tileset change:
    // what runs (lblop) and what it is busy with (lblsavop).
    QFrame* savframe = nullptr;
    QLabel* lblop = nullptr;
    QLabel* lblsavop = nullptr;

    // The NPC pictures drawn on the view, each loaded once per level.
    NpcPictures npcPictures;

protected:
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MapViewSources ViewSources();
    // Reports what could not be drawn and shows the view drawn.
    void ShowView(const std::vector<std::string>& errors);
    void BuildMenus();
    void BuildView();
    void BuildTileFrame();
    void BuildGameTiles();
    void BuildSetupFrame();
    void BuildProgressPanel();
    // Shows the progress panel in front with `op` (and `detail` when given),
    // painted at once; the caller hides it, whatever way its work ends.
    void ShowProgress(const char* op, const char* detail = nullptr);
    void SetBorder(QLabel* label, bool on);
    void ShowCurrentLevelPath(const std::string& stored);
    void ShowLevelSize();
    // The program's end after an exit was agreed: the comment log, the
    // display mode, the end. False: the author stays to keep the log.
    bool EndEditor();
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
    // The current enemy list file read afresh ("Level Enemies", "Enemy
    // Creator"); a read list becomes the editor's copy. A missing file is
    // made anew from the list the creators window holds in memory, never
    // from the editor's copy, which is empty or stale until a read.
    EnemyListFileRead ReadCurrentEnemyList();

    bool loaded_ = false;
    // The log box's text as its file will hold it; refused by `typed` when
    // it holds a letter the file cannot keep.
    std::string CommentLogBoxText(platform::TypedTexts& typed) const;
    bool commentLogWritable_ = true;
    std::string commentLogSaved_;  // the log's text as its file holds it, as far as the editor knows
    HeldFile commentLogHeld_;      // the log's file as the box read it or last wrote it
    // Writes the log box's text `log` to its file, unless the file changed
    // since the box read it or last wrote it and the author answers No
    // (`held` then). False, with `error`, when it could not be written.
    bool WriteCommentLog(const std::string& log, bool* held, std::string* error);
};

// Connects the game window's way to the editor ("(C)reate Custom Levels")
// and its exits' questions to the editor window.
void ConnectLevelEditor(Main& game);

}  // namespace mv
