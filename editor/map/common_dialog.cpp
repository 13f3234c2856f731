/*
 * Copies CommonDialog's fields into a platform file dialog request, shows the open or save dialog
 * through the current platform dialogs, and writes the answer back into FileName.
 */
#include "editor/map/common_dialog.h"

#include "platform/system/stored_path.h"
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
    // With a default extension the save dialog gives a bare name the filter's.
    r.addFilterExtension = !d.DefaultExt.empty();
    return r;
}

}  // namespace

void CommonDialog::ShowOpen(std::string* error) {
    const platform::FileDialogAnswer a = platform::CurrentDialogs().ShowOpenDialog(Request(*this));
    // A failed dialog leaves FileName empty, as a cancelled one does, so callers test only for an
    // empty name.
    FileName = a.failed ? std::string() : a.path;
    if (a.failed && error) *error = a.error;
}

void CommonDialog::ShowSave(std::string* error) {
    const platform::FileDialogAnswer a = platform::CurrentDialogs().ShowSaveDialog(Request(*this));
    FileName = a.failed ? std::string() : a.path;
    if (a.failed && error) *error = a.error;
}

// The stored text is made into a full path first, and only its file name part is returned.
std::string CommonDialog::FileTitle() const { return platform::FileNameText(platform::FullPathFromText(FileName)); }

}  // namespace mv
