/*
 * Each public Show method of Dialogs wraps its virtual Run call in a DialogLoop, so that the
 * installed modal-loop watch hears when the loop begins and ends. It then checks the answer: file
 * paths get the filter's extension or the file an open finds, a name a record cannot spell is
 * refused, and typed text is read as Windows-1252 or refused with a notice. File-scope pointers
 * hold the installed dialogs and watch, neither of them owned.
 */
#include "platform/ui/dialogs.h"

#include <filesystem>

#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/file_filter.h"
#include "platform/ui/scripted_dialogs.h"

namespace mv::platform {
namespace {

Dialogs* installed = nullptr;
ModalLoopWatch* watch = nullptr;

// A dialog's own event loop, from before it is shown until it is answered.
class DialogLoop {
public:
    DialogLoop() {
        if (watch) watch->ModalLoopBegins();
    }
    ~DialogLoop() {
        if (watch) watch->ModalLoopEnds();
    }
    DialogLoop(const DialogLoop&) = delete;
    DialogLoop& operator=(const DialogLoop&) = delete;
};

// With nothing installed every dialog is an unexpected one.
Dialogs& Unanswered() {
    // Made on first use and kept for the program's life; SetDialogs(nullptr) falls back to it.
    static ScriptedDialogs none;
    return none;
}

}  // namespace

FileDialogAnswer Dialogs::KeepableOnly(FileDialogAnswer answer) {
    // An empty path, from a cancel or a failure, passes unchanged. A refusal shows its notice as a
    // dialog with a loop of its own, then answers with an empty path.
    if (answer.path.empty() || RecordSpelling(RecordPartOf(FullPathFromText(answer.path)))) return answer;
    ShowMessageBox(kUnspellableNameText, "Morvane", MessageButtons::Ok, MessageIcon::Exclamation);
    return {};
}

DialogAnswer Dialogs::ShowMessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                                     MessageIcon icon) {
    const DialogLoop loop;
    return RunMessageBox(text, title, buttons, icon);
}

std::optional<Color> Dialogs::ShowColorDialog(Color initial) {
    const DialogLoop loop;
    return RunColorDialog(initial);
}

FileDialogAnswer Dialogs::ShowSaveDialog(const FileDialogRequest& request) {
    // The lambda bounds the DialogLoop, so ModalLoopEnds is told before the path is changed. A
    // refusal's message box then begins a loop of its own rather than one nested in the file
    // dialog's.
    FileDialogAnswer answer = [&] {
        const DialogLoop loop;
        return RunSaveDialog(request);
    }();
    if (request.addFilterExtension) answer.path = WithFilterExtension(answer.path, request.filter);
    return KeepableOnly(std::move(answer));
}

FileDialogAnswer Dialogs::ShowOpenDialog(const FileDialogRequest& request) {
    FileDialogAnswer answer = [&] {
        const DialogLoop loop;
        return RunOpenDialog(request);
    }();
    answer.path = FileToOpen(answer.path, request.filter, [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(FullPathFromText(path), ec);
    });
    return KeepableOnly(std::move(answer));
}

InputAnswer Dialogs::ShowInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    const TypedInput typed = [&] {
        const DialogLoop loop;
        return RunInputBox(prompt, title, defaultText);
    }();
    // A cancel skips the spelling check and answers with empty text.
    if (typed.cancelled) return {{}, true};
    TypedTexts texts;
    std::string text = texts.Read(QString::fromStdString(typed.utf8), title);
    // A refused text is answered as cancelled, after a notice that Read builds from the box's
    // title.
    if (!texts.refused()) return {std::move(text), false};
    ShowMessageBox(texts.notice(), "Morvane", MessageButtons::Ok, MessageIcon::Exclamation);
    return {{}, true};
}

Dialogs& CurrentDialogs() { return installed ? *installed : Unanswered(); }

void SetDialogs(Dialogs* dialogs) { installed = dialogs; }

void SetModalLoopWatch(ModalLoopWatch* w) { watch = w; }

ModalLoopWatch* CurrentModalLoopWatch() { return watch; }

}  // namespace mv::platform
