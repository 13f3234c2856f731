#pragma once
// The level editor's one common file dialog (LevelMaker.save), which its own
// commands and the tool windows set directly: title, file name, overwrite
// prompt, start folder, filter. After it is shown, the file name is the
// chosen full path (the file system's own bytes), or the empty text when the
// user cancelled.
#include <string>

namespace mv {

struct CommonDialog {
    std::string DialogTitle;
    std::string FileName;
    bool OverwritePrompt = false;
    std::string InitDir;
    std::string Filter;
    // Set: a name saved without an extension gets the filter's (the map's
    // ".mvm"); empty: it is saved as typed.
    std::string DefaultExt;

    // Show the open or the save dialog; FileName receives the answer. A
    // dialog that cannot be shown counts as cancelled; its reason goes to
    // `error` when given.
    void ShowOpen(std::string* error = nullptr);
    void ShowSave(std::string* error = nullptr);
    // The chosen file's name without its folder, as record text.
    std::string FileTitle() const;
};

}  // namespace mv
