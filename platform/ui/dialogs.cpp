#include "platform/ui/dialogs.h"

#include <filesystem>

#include "platform/system/stored_path.h"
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
    if (answer.path.empty()) return answer;
    std::error_code ec;
    if (std::filesystem::exists(FullPathFromText(answer.path), ec)) return KeepableOnly(std::move(answer));
    const std::string withExtension = WithFilterExtension(answer.path, request.filter);
    if (withExtension != answer.path && std::filesystem::exists(FullPathFromText(withExtension), ec))
        answer.path = withExtension;
    return KeepableOnly(std::move(answer));
}

Dialogs& CurrentDialogs() { return installed ? *installed : Unanswered(); }

void SetDialogs(Dialogs* dialogs) { installed = dialogs; }

}  // namespace mv::platform
