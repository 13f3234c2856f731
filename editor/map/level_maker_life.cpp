// The editor window's life cycle: its load, the ways out, New Map and the
// level reset.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>

#include "editor/map/comment_log.h"
#include "editor/map/level_maker.h"
#include "editor/map/level_size.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "formats/map_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/save_notices_shown.h"
#include "platform/ui/top_windows.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/shared_services.h"

namespace mv {

namespace {

platform::DialogAnswer Ask(const char* text, const char* title, platform::MessageButtons buttons) {
    return platform::CurrentDialogs().ShowMessageBox(text, title, buttons, platform::MessageIcon::None);
}

constexpr const char* kUnsavedQuestion =
    "The level has changed since your last save, would you like to save the changes before you exit?";
constexpr const char* kExitQuestion = "Are you sure you wish to exit Morvane?";

}  // namespace

void LevelMaker::OpenFromGame() {
    if (!loaded_) Form_Load();
    // The editor keeps itself maximised.
    showMaximized();
    raise();
    activateWindow();
}

void LevelMaker::Form_Load() {
    loaded_ = true;
    state.level.LevelHeight = GameValue::Number(kMinLevelHeight);
    state.level.LevelWidth = GameValue::Number(kMinLevelWidth);
    if (const auto markers = platform::ResolveStoredPath(kMarkerPicture)) {
        if (auto picture = platform::LoadBitmap(*markers)) picshowspec = std::move(*picture);
    }
    ClearLevel(1);
    state.level.MapRelPath = kNewLevelPath;
    ShowCurrentLevelPath(kNewLevelPath);
    state.level.MapFilePath.clear();
    state.level.HasEnterMessage = 0;
    state.brush.MarkedGameTile = kNoGameTile;
    state.brush.MouseDownOnMap = false;
    // The scroll bars and size boxes follow the 18 x 17 start level.
    UpdateLevelSize(0);
    // The game tiles show their markers.
    for (int i = 0; i < 3; ++i) {
        const int kind = i == 0 ? kStartMarker : i == 1 ? kWarpMarker : kMessageMarker;
        if (!picshowspec.isNull())
            ctile[i]->setPixmap(QPixmap::fromImage(picshowspec.copy(0, kTilePixels * kind, kTilePixels, kTilePixels)));
    }

    const CommentLogStart log = OpenCommentLog(platform::ToWin1252(platform::DocumentText(*txtLog->document())));
    ShowCommentLog(log.text, log.writable, log.mark);
    if (log.unreadable)
        platform::CurrentDialogs().ShowMessageBox(kCommentLogUnreadable, "Morvane", platform::MessageButtons::Ok,
                                                  platform::MessageIcon::Exclamation);
}

void LevelMaker::Form_Activate() {
    // The hand-over waits until the events pending now have run, so the
    // window the activation came with is settled first.
    HandFocusToOpenToolLater();
}

void LevelMaker::HandFocusToOpenToolLater() {
    QTimer::singleShot(0, this, [this] { HandFocusToOpenTool(); });
}

QWidget* LevelMaker::OpenToolWindow() const {
    // The creators window, the event editor and the tileset creator in that
    // order, the last one shown winning.
    QWidget* open = nullptr;
    for (QWidget* tool : {CreatorsWindow(), EventCreatorWindow(), TilesetCreatorWindow()})
        if (tool && tool->isVisible()) open = tool;
    return open;
}

void LevelMaker::HandFocusToOpenTool() {
    // A menu of the editor holds the keys and the pointer until it closes:
    // the hand-over comes when it has closed (the constructor), so the menu
    // is neither closed under the player nor left holding the focus. A
    // dialog keeps the focus; the editor's activation when it closes hands
    // the focus on.
    if (!isActiveWindow() || QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr)
        return;
    BringOpenToolForward();
}

void LevelMaker::BringOpenToolForward() {
    if (QWidget* open = OpenToolWindow()) platform::TakeFocus(open);
}

bool LevelMaker::RefusedForOpenTool() {
    if (!setting) return false;
    // The command waits for the tool, which may have been lost behind the
    // editor: it comes forward.
    BringOpenToolForward();
    return true;
}

void LevelMaker::Form_MouseMove() {
    lblCurTile->setText(QStringLiteral("Off Board"));
    state.brush.MouseDownOnMap = false;
    showselected->hide();
    showselected1->hide();
}

void LevelMaker::ClearLevel(int mode) {
    npcPictures.Clear();
    if (const auto& cleared = Creators().levelCleared) cleared();
    mnuUndo->setEnabled(false);
    state.pick.PileLocation.clear();
    Game().Level.NPCGrid.ClearRect(0, 0, kEditorGridLast, kEditorGridLast);
    ClearEventCreator();
    if (mode == 1) {
        std::string name = kDefaultTileset;
        UpdateTileset(name, 0);
    }
    state.level.ClearLevel(mode);
    ResetObjectTools();
    state.ResetTools();
    for (QLabel* label : ctile) SetBorder(label, false);
    for (QLabel* label : lblTileOps) SetBorder(label, false);
    state.brush.MarkedManipulator = kNoManipulator;
    if (mode == 1) UpdateLevel();
}

bool LevelMaker::SaveBeforeLeaving() {
    // A level that was never saved or loaded gets a name first, as Save As
    // asks for one; no file is overwritten without the author choosing it.
    // The dialog is asked for here, not through the menu's Save As, which
    // does nothing while a tool is open. Only this save's own outcome counts.
    state.level.SaveFailed = true;
    if (state.level.MapFilePath.empty()) {
        SaveMapAs();
    } else {
        save.FileName = state.level.MapFilePath;
        saveg(state.level.MapFilePath);
    }
    return !state.level.SaveFailed;
}

bool LevelMaker::MayClose() {
    if (const std::string refusal = CommentLogRefusal(); !refusal.empty()) {
        platform::CurrentDialogs().ShowMessageBox(refusal, "Morvane", platform::MessageButtons::Ok,
                                                  platform::MessageIcon::Exclamation);
        return false;
    }
    if (!LChanged) return true;
    switch (Ask(kUnsavedQuestion, "Morvane", platform::MessageButtons::YesNoCancel)) {
        case platform::DialogAnswer::Yes:
            return SaveBeforeLeaving();
        case platform::DialogAnswer::No:
            return true;
        default:
            return false;
    }
}

bool LevelMaker::Form_Unload() {
    if (LChanged || !CommentLogRefusal().empty()) {
        if (!MayClose()) return false;
    } else if (Ask(kExitQuestion, "Are you sure?", platform::MessageButtons::YesNoDefaultNo) != platform::DialogAnswer::Yes) {
        return false;
    }
    return EndEditor();
}

void LevelMaker::mnuMapExit_Click() {
    // Unsaved work is asked about as the close box asks.
    Form_Unload();
}

namespace {

constexpr const char* kCommentLogBox = "Comment Log";

}  // namespace

void LevelMaker::ShowCommentLog(const std::string& text, bool writable, const std::optional<FileMark>& mark) {
    // The box's text is set first: what it shows now is what its edits count from.
    ShownFileText shown(text);
    txtLog->setPlainText(shown.shown());
    tools.CommentLogShown = std::move(shown);
    commentLogWritable_ = writable;
    commentLogSaved_ = text;
    const std::optional<std::filesystem::path> file = CommentLogPath();
    if (mark && file) commentLogHeld_.Hold(*file, *mark);
    else commentLogHeld_.Release();
}

bool LevelMaker::WriteCommentLog(const std::string& log, bool* held, std::string* error) {
    *held = false;
    if (const std::optional<std::filesystem::path> file = CommentLogPath();
        file && !MayWriteOver(commentLogHeld_, *file, kCommentLogHolder)) {
        *held = true;
        return false;
    }
    FileMark written;
    if (!SaveCommentLog(log, error, &written)) return false;
    commentLogSaved_ = log;
    if (const std::optional<std::filesystem::path> file = CommentLogPath()) commentLogHeld_.Hold(*file, written);
    return true;
}

std::string LevelMaker::CommentLogBoxText(platform::TypedTexts& typed) const {
    return typed.Read(tools.CommentLogShown.Written(platform::DocumentText(*txtLog->document())), kCommentLogBox);
}

bool LevelMaker::CommentLogLosesNotesTo(const std::string& text) const {
    platform::TypedTexts typed;
    const std::string held = CommentLogBoxText(typed);
    return typed.refused() || (held != commentLogSaved_ && held != text);
}

std::optional<std::string> LevelMaker::CommentLogText() const {
    if (!commentLogWritable_) return std::nullopt;
    platform::TypedTexts typed;
    std::string text = CommentLogBoxText(typed);
    if (typed.refused()) return std::nullopt;
    return text;
}

std::string LevelMaker::CommentLogRefusal() const {
    platform::TypedTexts typed;
    CommentLogBoxText(typed);
    return typed.notice();
}

bool LevelMaker::KeepCommentLogAtExit() {
    if (!loaded_) Form_Load();
    const std::optional<std::string> log = CommentLogText();
    std::string why;
    if (!log) return true;
    // No to writing over a log changed since keeps that file: the exit goes on.
    bool held = false;
    if (WriteCommentLog(*log, &held, &why) || held) return true;
    return platform::CurrentDialogs().ShowMessageBox(CommentLogLostQuestion(why), "Morvane",
                                                     platform::MessageButtons::YesNoDefaultNo,
                                                     platform::MessageIcon::Exclamation) == platform::DialogAnswer::Yes;
}

bool LevelMaker::EndEditor() {
    if (!KeepCommentLogAtExit()) return false;
    mvmid2.Command("Close");
    RestoreDisplayMode();
    // What the last saves met is told now: the event loop that would tell
    // it once free is about to end.
    platform::ShowSaveNoticesKept("Morvane");
    if (EndProgram) EndProgram();
    return true;
}

void LevelMaker::mnuMapReturn_Click() {
    if (RefusedForOpenTool()) return;
    cmdstop_Click();
    mvmid2.Command("Close");
    GameState& g = Game();
    g.Flags.Block.Close(Blocker::LevelEditor);
    if (game) {
        game->show();
        game->StartIntro();
    }
    hide();
}

void LevelMaker::mnuMapNew_Click() {
    if (RefusedForOpenTool()) return;
    if (Ask("This will erase any unsaved work, are you sure?", "Yes or No?", platform::MessageButtons::YesNoDefaultNo) !=
        platform::DialogAnswer::Yes)
        return;
    txtlvlstats[2]->setText(QStringLiteral("18"));
    txtlvlstats[3]->setText(QStringLiteral("17"));
    mapsetup->show();
    mapsetup->raise();
    setting = true;
}

void LevelMaker::ShowCurrentLevelPath(const std::string& stored) {
    lblCurLevel->setText(platform::FromWin1252(stored));
    platform::SetPlainToolTip(lblCurLevel, platform::FromWin1252(stored));
}

void LevelMaker::ShowLevelSize() {
    txtlvlstats[0]->setText(QString::number(state.level.width()));
    txtlvlstats[1]->setText(QString::number(state.level.height()));
}

}  // namespace mv
