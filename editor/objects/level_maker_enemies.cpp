// The level's enemies: "Level Enemies", its picker and the enemy sets.
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>

#include "creators/content_lists.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/enemy_list_read.h"
#include "editor/objects/entry_text.h"
#include "editor/objects/level_enemies.h"
#include "editor/objects/object_tools.h"
#include "editor/objects/tool_window_text.h"
#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"

namespace mv {

namespace {

constexpr const char* kOutsideSets = "Please don't work with '.mvl' files outside of the 'Sets' folder";

// The set file chosen in the dialog, or nothing (cancelled or refused).
std::optional<std::filesystem::path> ChooseSet(LevelMaker& editor, const char* title, bool saving) {
    // The editor's one dialog is reused and reset each time; FileName is cleared so that an empty
    // name afterwards means the dialog was cancelled.
    CommonDialog& d = editor.save;
    d.DialogTitle = title;
    d.FileName.clear();
    d.OverwritePrompt = true;
    d.InitDir = platform::ProgramFolderText() + kEnemySetFolder;
    d.Filter = "Morvane Enemy List (*.mvl)|*.mvl";
    // Only saving gets a default extension; opening takes the name as chosen.
    d.DefaultExt = saving ? ".mvl" : "";
    if (saving)
        d.ShowSave();
    else
        d.ShowOpen();
    if (d.FileName.empty()) return std::nullopt;
    const std::filesystem::path file = platform::FullPathFromText(d.FileName);
    if (!platform::InProgramFolder(file)) {
        Say(ObjectNotice::Of(kOutsideSets, "If you don't mind..."));
        return std::nullopt;
    }
    // The chosen file's title must not hold a character a set name refuses; an empty string means
    // nothing was refused.
    const std::string refused = RefusedCharacterNotice("a set's name", RecordField::EnemySetName, d.FileTitle());
    if (!refused.empty()) {
        Say(ObjectNotice::Of(refused));
        return std::nullopt;
    }
    return file;
}

}  // namespace

EnemyListFileRead LevelMaker::ReadCurrentEnemyList() {
    // The stored list path is resolved first; one leaving the program folder gives a failed read
    // with its own error and no file is touched.
    const auto file = platform::ResolveStoredPath(CurrentListFile(ContentListKind::Enemies));
    if (!file) {
        EnemyListFileRead refused;
        refused.failed = true;
        refused.error = "The list file's path leaves the program folder.";
        return refused;
    }
    EnemyListFileRead read = ReadEnemyListFile(*file, Content().EnemyList);
    // EnemyList is replaced only on a successful read, so after a failure it keeps the text read
    // before.
    if (!read.failed) tools.EnemyList = read.text;
    return read;
}

void LevelMaker::mnuEditEnemyLevels_Click() {
    ObjectTools& t = tools;
    // The menu item toggles the frame: closing it keeps the rate as final (true) and ends setting
    // mode.
    if (t.EnLevFrame->isVisible()) {
        KeepEncounterRate(*this, true);
        setting = false;
        t.EnLevFrame->hide();
        return;
    }
    if (RefusedForOpenTool()) return;
    setting = true;
    // A failed read is reported, yet the frame still opens and lists whatever EnemyList holds.
    if (const EnemyListFileRead read = ReadCurrentEnemyList(); read.failed)
        SayFailure("The enemy list could not be read!", read.error);
    ShowLines(t.minienlist, EnemyKeys(t.EnemyList));
    ShowLines(t.levenemies, LevelEnemyLines(state.level.LevelEnemies));
    SetBox(txtencounter, state.level.EncounterRate);
    t.EnLevFrame->show();
    t.EnLevFrame->raise();
}

void LevelMaker::cmdaddenem_Click() {
    tools.addenemyframe->show();
    tools.addenemyframe->raise();
}

void LevelMaker::cmdaddenok_Click() {
    ObjectTools& t = tools;
    platform::TypedTexts typed;
    const std::string lowest = Typed(typed, t.minlev, "lowest Required Player Level");
    const std::string highest = Typed(typed, t.maxlev, "highest Required Player Level");
    // Refused letters in either level box stop here, before the entry is checked.
    if (typed.refused()) return Say(ObjectNotice::Of(typed.notice()));
    // The key is the picked line of the enemy list; an empty pick still goes through
    // AddLevelEnemy's checks.
    const ObjectNotice refused = AddLevelEnemy(state.level.LevelEnemies, SelectedLine(t.minienlist), lowest, highest);
    if (refused.refused()) {
        Say(refused);
        return;
    }
    LChanged = true;
    ShowLines(t.levenemies, LevelEnemyLines(state.level.LevelEnemies));
    // On success the picker is reset and hidden through its Cancel handler.
    Command1_Click();
}

void LevelMaker::Command1_Click() {
    ObjectTools& t = tools;
    t.minlev->clear();
    t.maxlev->clear();
    // Row 0 is picked again only when the list has rows.
    if (t.minienlist->count() > 0) t.minienlist->setCurrentRow(0);
    t.addenemyframe->hide();
}

void LevelMaker::cmdremenem_Click() {
    const std::string before = state.level.LevelEnemies;
    RemoveLevelEnemy(state.level.LevelEnemies, SelectedLine(tools.levenemies));
    // The level is marked changed only when the removal altered the text, so removing a line not
    // there leaves LChanged as it was.
    if (before != state.level.LevelEnemies) LChanged = true;
    ShowLines(tools.levenemies, LevelEnemyLines(state.level.LevelEnemies));
}

void LevelMaker::cmdCancelEn_Click() {
    KeepEncounterRate(*this, true);
    tools.EnLevFrame->hide();
    setting = false;
}

void LevelMaker::txtencounter_Change() {
    std::string box = TextToCheck(txtencounter);
    ClampRate(box);
    // The box is clamped on a copy and written back only when clamping changed it; the rate is
    // then kept as not final (false).
    if (box != TextToCheck(txtencounter)) SetBox(txtencounter, box);
    KeepEncounterRate(*this, false);
}

void LevelMaker::cmdcreateset_Click() {
    const auto file = ChooseSet(*this, "Save 'Morvane' Enemy List File", true);
    if (!file) return;
    std::string error;
    if (!SaveEnemySet(*file, state.level.LevelEnemies, error)) {
        platform::CurrentDialogs().ShowMessageBox(error, "This was the error", platform::MessageButtons::Ok,
                                                  platform::MessageIcon::None);
        return;
    }
    // FileTitle is read from the same dialog ChooseSet just used, so it names the set saved.
    Say(ObjectNotice::Of("Set saved successfully as '" + save.FileTitle() + "'!"));
}

void LevelMaker::cmdloadset_Click() {
    const auto file = ChooseSet(*this, "Load 'Morvane' Enemy Set File", false);
    if (!file) return;
    std::string error;
    // LoadEnemySet leaves LevelEnemies unchanged on failure, so only a load that succeeds marks
    // the level changed.
    if (!LoadEnemySet(*file, state.level.LevelEnemies, error)) {
        SayFailure("There was an error while loading an enemy set!", error, false);
        return;
    }
    LChanged = true;
    ShowLines(tools.levenemies, LevelEnemyLines(state.level.LevelEnemies));
    Say(ObjectNotice::Of("Set loaded successfully as '" + save.FileTitle() + "'!"));
}

}  // namespace mv
