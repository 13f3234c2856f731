// The file dialogs list a folder without the files a writer makes while it
// works: a half-written save is never offered as a file to open.
#include <gtest/gtest.h>

#include <memory>

#include <QFileDialog>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "platform/ui/qt_dialogs.h"

namespace mv::platform {
namespace {

TEST(FileDialogView, TheFilesOfAWriterAtWorkAreLeftOut) {
    QStandardItemModel names;
    for (const char* name : {"isle.mvm", ".mv~0123456789abcdef", "isle.mvm.~0123456789abcdef",
                             ".mv~0123456789abcdef.set", "notes.mv~0123456789abcdef"})
        names.appendRow(new QStandardItem(QString::fromLatin1(name)));
    const std::unique_ptr<QSortFilterProxyModel> view(NewWritersFilesHidden());
    view->setSourceModel(&names);
    QStringList shown;
    for (int row = 0; row < view->rowCount(); ++row) shown << view->index(row, 0).data().toString();
    EXPECT_EQ(shown, (QStringList{"isle.mvm", "notes.mv~0123456789abcdef"}));
}

// Qt's own dialog lists its folder through that view.
class ViewedDialogs : public QtDialogs {
public:
    ViewedDialogs() : QtDialogs(/*nativeFileDialogs=*/false) {}
    bool viewed = false;

protected:
    int Run(QDialog& dialog) override {
        const auto* files = qobject_cast<QFileDialog*>(&dialog);
        viewed = files && qobject_cast<QSortFilterProxyModel*>(files->proxyModel()) != nullptr;
        return QDialog::Rejected;
    }
};

TEST(FileDialogView, TheOpenAndSaveDialogsListThroughIt) {
    for (const bool save : {false, true}) {
        ViewedDialogs dialogs;
        FileDialogRequest request;
        request.title = "Play Custom Level";
        request.filter = "Morvane Maps (*.mvm)|*.mvm";
        if (save)
            dialogs.ShowSaveDialog(request);
        else
            dialogs.ShowOpenDialog(request);
        EXPECT_TRUE(dialogs.viewed) << save;
    }
}

}  // namespace
}  // namespace mv::platform
