#pragma once
#include <QString>

#include "platform/ui/dialogs.h"

class QWidget;

namespace mv::platform {

// The real dialogs, shown with Qt's standard boxes, modal to the active
// window. Texts cross from Windows-1252 to Qt and back.
class QtDialogs : public Dialogs {
public:
    DialogAnswer ShowMessageBox(std::string_view text, std::string_view title,
                                MessageButtons buttons, MessageIcon icon) override;
    InputAnswer ShowInputBox(std::string_view prompt, std::string_view title,
                             std::string_view defaultText) override;

    std::optional<Color> ShowColorDialog(Color initial) override;

protected:
    FileDialogAnswer RunOpenDialog(const FileDialogRequest& request) override;
    FileDialogAnswer RunSaveDialog(const FileDialogRequest& request) override;
};

// The Qt name filters for a "Description|*.ext|..." filter text, joined
// with ";;" as QFileDialog takes them.
QString QtNameFilters(std::string_view filter);

}  // namespace mv::platform
