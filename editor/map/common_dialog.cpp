#include "editor/map/common_dialog.h"

#include "platform/ui/dialogs.h"

namespace mv {

namespace {

platform::FileDialogRequest Request(const CommonDialog& d) {
    platform::FileDialogRequest r;
    r.title = d.DialogTitle;
    r.fileName = d.FileName;
    r.startFolder = d.InitDir;
    r.filter = d.Filter;
    r.overwritePrompt = d.OverwritePrompt;
    return r;
}

}  // namespace

void CommonDialog::ShowOpen(std::string* error) {
    const platform::FileDialogAnswer a = platform::CurrentDialogs().ShowOpenDialog(Request(*this));
    FileName = a.failed ? std::string() : a.path;
    if (a.failed && error) *error = a.error;
}

void CommonDialog::ShowSave(std::string* error) {
    platform::FileDialogAnswer a = platform::CurrentDialogs().ShowSaveDialog(Request(*this));
    if (!a.failed && !a.path.empty() && !DefaultExt.empty()) {
        const std::size_t slash = a.path.find_last_of("/\\");
        const std::string name = a.path.substr(slash == std::string::npos ? 0 : slash + 1);
        if (name.find('.') == std::string::npos) a.path += DefaultExt;
    }
    FileName = a.failed ? std::string() : a.path;
    if (a.failed && error) *error = a.error;
}

std::string CommonDialog::FileTitle() const {
    const std::size_t slash = FileName.find_last_of("/\\");
    return FileName.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace mv
