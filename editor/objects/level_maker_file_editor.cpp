// The "Morvane File Editor" frame and the comment log's "Save".
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "editor/map/comment_log.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/file_editor.h"
#include "editor/objects/object_tools.h"
#include "editor/objects/tool_window_text.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/typed_caption.h"

namespace mv {

void LevelMaker::mnuToolFile_Click() {
    ObjectTools& t = tools;
    if (!t.filecontentframe->isVisible()) {
        t.filecontentframe->show();
        t.filecontentframe->raise();
        setting = true;
        return;
    }
    t.txtfilecontents->clear();
    t.EditedFileWhole = false;
    t.EditedFileHeld.Release();
    t.filecontentframe->hide();
    setting = false;
}

void LevelMaker::cmdloadcont_Click() {
    ObjectTools& t = tools;
    save.DialogTitle = "Load a Morvane File";
    save.FileName.clear();
    save.OverwritePrompt = true;
    save.InitDir = platform::ProgramFolderText();
    save.DefaultExt.clear();
    save.Filter =
        "All Files|*|Morvane Maps (*.mvm)|*.mvm|Morvane Tilesets (*.mvt)|*.mvt|Morvane Saved Events (*.mve)|*.mve|"
        "Morvane Configuration Files (*.mvc)|*.mvc|Morvane Saved Games {Cheater} (*.mvs)|*.mvs";
    save.ShowOpen();
    if (save.FileName.empty()) return;
    const std::filesystem::path file = platform::FullPathFromText(save.FileName);
    if (!platform::InProgramFolder(file)) {
        Say(ObjectNotice::Of("Please don't work with files outside of the 'maps' folder", "If you don't mind..."));
        return;
    }
    const std::optional<std::size_t> count = FileEditorItemCount(save.FileTitle());
    if (!count) {
        Say(ObjectNotice::Of(kNotSupported));
        return;
    }
    t.EditedFilePath = save.FileName;
    t.EditedFileItems = *count;
    t.filecontentframe->setTitle(platform::TypedCaption("Morvane File Editor (" + save.FileTitle() + ")"));
    const FileEditorLoad load = LoadForEditing(file, *count);
    // The box's text is set first: what it shows now is what its edits count from.
    ShownFileText shown = ShownFileText::OfSections(load.items);
    t.txtfilecontents->setPlainText(shown.shown());
    t.EditedFileText = std::move(shown);
    t.EditedFileWhole = load.ok;
    if (load.ok) t.EditedFileHeld.Hold(file, load.mark);
    else t.EditedFileHeld.Release();
    if (!load.ok) SayFailure("There was an error with your request!", load.error);
}

void LevelMaker::cmdsavcont_Click() {
    ObjectTools& t = tools;
    // What the author left as it was keeps the file's own spelling; what
    // was typed is read as typed. A letter refused is named by its section.
    platform::TypedTexts typed;
    std::vector<std::string> sections;
    for (const QString& section : t.EditedFileText.Sections(platform::DocumentText(*t.txtfilecontents->document())))
        sections.push_back(typed.Read(section, kFileEditorBox, "section " + std::to_string(sections.size() + 1)));
    if (typed.refused()) return Say(ObjectNotice::Of(typed.notice()));
    const std::filesystem::path file = platform::FullPathFromText(t.EditedFilePath);
    // The log by its name, whether its file is on the disk or not.
    const bool commentLog = t.EditedFileWhole && IsCommentLogFile(file);
    // Nothing newer is written over, and no notes of the log box are lost,
    // without the author's word.
    const auto mayWrite = [&] {
        const bool dropsUnsavedLog = commentLog && CommentLogLosesNotesTo(sections.front());
        for (const std::string& question : FileEditorSaveQuestions(
                 platform::FileNameText(file), t.EditedFileHeld.ChangedOnDisk(file), dropsUnsavedLog))
            if (platform::CurrentDialogs().ShowMessageBox(question, "Morvane", platform::MessageButtons::YesNoDefaultNo,
                                                          platform::MessageIcon::Exclamation) !=
                platform::DialogAnswer::Yes)
                return false;
        return true;
    };
    const FileEditorSave saved = SaveEdited(file, t.EditedFileWhole, t.EditedFileItems,
                                            FileEditorLimitsOf(t.EditedFilePath, commentLog), sections, mayWrite);
    if (saved.held) return;
    if (saved.refused) {
        Say(ObjectNotice::Of(saved.error));
        return;
    }
    if (!saved.ok) {
        SayFailure("The file could not be saved! It keeps what it held before.", saved.error);
        return;
    }
    t.EditedFileHeld.Hold(file, saved.written);
    // The comment log box owns the log's text: it holds what was saved, so
    // that the exits write that and not the text it held before.
    if (commentLog) ShowCommentLog(sections.front(), true, saved.written);
    // The creators read their four lists again, in case one of them was the file edited.
    if (const auto& update = Creators().updateLists)
        for (int n = 0; n < 4; ++n) update(n);
}

void LevelMaker::cmdclosefilecontent_Click() {
    ObjectTools& t = tools;
    t.txtfilecontents->clear();
    t.EditedFileWhole = false;
    t.EditedFileHeld.Release();
    t.filecontentframe->setTitle(QStringLiteral("Morvane File Editor"));
    t.filecontentframe->hide();
    setting = false;
}

void LevelMaker::cmdComment_Click() {
    if (const std::string refusal = CommentLogRefusal(); !refusal.empty()) return Say(ObjectNotice::Of(refusal));
    const std::optional<std::string> log = CommentLogText();
    if (!log) {
        Say(ObjectNotice::Of(kCommentLogUnreadable));
        return;
    }
    bool held = false;
    if (!WriteCommentLog(*log, &held, nullptr) && !held)
        Say(ObjectNotice::Of("The comment log could not be saved! The file \\notes.mvc keeps what it held before."));
}

}  // namespace mv
