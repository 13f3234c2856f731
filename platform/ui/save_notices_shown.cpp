/*
 * Turns kept save notices into message boxes. Each path in a notice is written as ToStoredPath
 * gives it, or in full when it gives none. ShowSaveNoticesKept takes the kept notices and shows
 * one Ok box for each. ShowSaveNoticesAsTheyCome registers a callback that queues that showing on
 * the application's event loop, and does nothing while no application object exists.
 */
#include "platform/ui/save_notices_shown.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/system/stored_path.h"
#include "platform/ui/dialogs.h"

namespace mv::platform {

std::string ShownSaveNoticeText(const SaveNotice& notice) {
    return SaveNoticeText(notice, [](const std::filesystem::path& path) {
        if (const std::optional<std::string> stored = ToStoredPath(path)) return *stored;
        return ShownPathText(FullPathText(path));
    });
}

void ShowSaveNoticesKept(const std::string& title) {
    for (const SaveNotice& notice : TakeSaveNotices())
        CurrentDialogs().ShowMessageBox(ShownSaveNoticeText(notice), title, MessageButtons::Ok,
                                        MessageIcon::Exclamation);
}

void ShowSaveNoticesAsTheyCome(std::string title) {
    WhenSaveNoticeKept([title = std::move(title)] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [title] { ShowSaveNoticesKept(title); }, Qt::QueuedConnection);
    });
}

}  // namespace mv::platform
