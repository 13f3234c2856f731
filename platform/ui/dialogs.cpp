#include "platform/ui/dialogs.h"

#include <filesystem>

#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/file_filter.h"
#include "platform/ui/scripted_dialogs.h"

namespace mv::platform {
namespace {

Dialogs* installed = nullptr;

// With nothing installed every dialog is an unexpected one.
Dialogs& Unanswered() {
    static ScriptedDialogs none;
    return none;
}

}  // namespace

FileDialogAnswer Dialogs::KeepableOnly(FileDialogAnswer answer) {
    if (answer.path.empty() || RecordSpelling(RecordPartOf(FullPathFromText(answer.path)))) return answer;
    ShowMessageBox(kUnspellableNameText, "Morvane", MessageButtons::Ok, MessageIcon::Exclamation);
    return {};
}

FileDialogAnswer Dialogs::ShowSaveDialog(const FileDialogRequest& request) {
    FileDialogAnswer answer = RunSaveDialog(request);
    if (request.addFilterExtension) answer.path = WithFilterExtension(answer.path, request.filter);
    return KeepableOnly(std::move(answer));
}

FileDialogAnswer Dialogs::ShowOpenDialog(const FileDialogRequest& request) {
    FileDialogAnswer answer = RunOpenDialog(request);
    answer.path = FileToOpen(answer.path, request.filter, [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(FullPathFromText(path), ec);
    });
    return KeepableOnly(std::move(answer));
}

InputAnswer Dialogs::ShowInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    const TypedInput typed = RunInputBox(prompt, title, defaultText);
    if (typed.cancelled) return {{}, true};
    TypedTexts texts;
    std::string text = texts.Read(QString::fromStdString(typed.utf8), title);
    if (!texts.refused()) return {std::move(text), false};
    ShowMessageBox(texts.notice(), "Morvane", MessageButtons::Ok, MessageIcon::Exclamation);
    return {{}, true};
}

Dialogs& CurrentDialogs() { return installed ? *installed : Unanswered(); }

void SetDialogs(Dialogs* dialogs) { installed = dialogs; }

}  // namespace mv::platform
