#pragma once
#include <QString>

#include "platform/ui/dialogs.h"

class QDialog;
class QObject;
class QSortFilterProxyModel;
class QWidget;

namespace mv::platform {

// The real dialogs, shown with Qt's standard boxes, modal to the active
// window, which has the keys again once each is answered (GiveKeysBackTo).
// Texts cross from Windows-1252 to Qt and back; paths keep the file
// system's own bytes.
class QtDialogs : public Dialogs {
public:
    // `nativeFileDialogs` false: the file dialogs are Qt's own widgets
    // whatever the desktop offers.
    explicit QtDialogs(bool nativeFileDialogs = true) : nativeFileDialogs_(nativeFileDialogs) {}

protected:
    DialogAnswer RunMessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                               MessageIcon icon) override;
    std::optional<Color> RunColorDialog(Color initial) override;
    FileDialogAnswer RunOpenDialog(const FileDialogRequest& request) override;
    FileDialogAnswer RunSaveDialog(const FileDialogRequest& request) override;
    TypedInput RunInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override;
    // Shows a dialog set up for its question (a file dialog, a message box,
    // an input box) and waits for its answer; tests drive the dialog
    // themselves in place of the wait.
    virtual int Run(QDialog& dialog);

private:
    // Runs the dialog and then gives the keys back to the window it was
    // opened from (its parent's): every dialog shown here ends so.
    int Answer(QDialog& dialog);
    FileDialogAnswer RunFileDialog(bool save, const FileDialogRequest& request);

    bool nativeFileDialogs_ = true;
};

// The view a file dialog lists its folder through: every entry but the
// files a writer makes while it works (IsTemporaryName).
QSortFilterProxyModel* NewWritersFilesHidden(QObject* parent = nullptr);

// The Qt name filters for a "Description|*.ext|..." filter text, joined
// with ";;" as QFileDialog takes them.
QString QtNameFilters(std::string_view filter);

}  // namespace mv::platform
