#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"

namespace mv::platform {

enum class DialogKind { MessageBox, InputBox, OpenFile, SaveFile, Color };

// What a shown dialog looked like, as the test can check it afterwards.
struct ShownDialog {
    DialogKind kind = DialogKind::MessageBox;
    std::string title;
    std::string text;         // message text or input prompt
    std::string defaultText;  // input box
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    FileDialogRequest file;   // open and save dialogs
    Color initialColor = 0;   // colour dialog
};

// Dialogs for tests: every dialog shown is recorded and answered from a
// queue the test filled beforehand, in order. A dialog that appears with no
// answer queued, or of another kind than the next answer, or a message-box
// answer that is not one of the box's buttons, is a fault reported through
// the failure hook; the dialog then answers as if cancelled.
class ScriptedDialogs : public Dialogs {
public:
    using FailureHook = std::function<void(const std::string& what)>;

    ScriptedDialogs();
    // Answers left unused are reported as a fault: the test expected a
    // dialog that never came.
    ~ScriptedDialogs() override;

    // Where faults go. The default writes the fault to stderr and aborts;
    // tests route it to their framework (e.g. ADD_FAILURE()).
    static void SetFailureHook(FailureHook hook);
    static void ReportFault(const std::string& what);

    ScriptedDialogs& AnswerMessage(DialogAnswer answer);
    // The answer typed into the next input box, in Windows-1252 bytes.
    ScriptedDialogs& AnswerInput(std::string text);
    // The same in UTF-8, for letters the code page cannot spell.
    ScriptedDialogs& AnswerInputTyped(std::string utf8);
    ScriptedDialogs& CancelInput();
    ScriptedDialogs& AnswerOpen(std::string path);
    ScriptedDialogs& AnswerSave(std::string path);
    // Cancel (`kind` OpenFile or SaveFile): an empty path.
    ScriptedDialogs& CancelFile(DialogKind kind);
    // The dialog fails to show (`kind` OpenFile or SaveFile).
    ScriptedDialogs& FailFile(DialogKind kind, std::string error);
    ScriptedDialogs& AnswerColor(std::optional<Color> color);

    // Work run while each dialog is shown, before it answers: a test drives
    // the virtual clock there as a real dialog's own event loop lets the
    // timers run. Empty: the dialog answers at once.
    void WhileShown(std::function<void()> work) { whileShown_ = std::move(work); }

    const std::vector<ShownDialog>& shown() const { return shown_; }
    std::size_t pendingAnswers() const { return answers_.size(); }
    // Forgets the queued answers without reporting them.
    void DropPendingAnswers() { answers_.clear(); }

protected:
    DialogAnswer RunMessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                               MessageIcon icon) override;
    std::optional<Color> RunColorDialog(Color initial) override;
    FileDialogAnswer RunOpenDialog(const FileDialogRequest& request) override;
    FileDialogAnswer RunSaveDialog(const FileDialogRequest& request) override;
    TypedInput RunInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override;

private:
    struct Answer {
        DialogKind kind = DialogKind::MessageBox;
        DialogAnswer button = DialogAnswer::Ok;
        TypedInput input;
        FileDialogAnswer file;
        std::optional<Color> color;
    };
    Answer& Queue(DialogKind kind);
    // The next answer when it is of `kind`; otherwise reports the fault.
    std::optional<Answer> Take(const ShownDialog& shown);
    FileDialogAnswer ShowFile(DialogKind kind, const FileDialogRequest& request);

    std::deque<Answer> answers_;
    std::vector<ShownDialog> shown_;
    std::function<void()> whileShown_;
};

const char* DialogKindName(DialogKind kind);

}  // namespace mv::platform
