// The real open dialog on a real desktop: a name typed without its
// extension opens the file a save under that name made, in every open
// dialog (the level editor's, whose save gives no default extension, as the
// game's own Load), and a file named without an extension opens as typed.
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include "editor/map/common_dialog.h"
#include "platform/system/stored_path.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

using FileDialogsTest = DesktopFixture;

// Types `keys` and Return into the open dialog that comes up; a box the
// dialog shows instead of closing (its "File not found") is recorded in
// `refusal`, closed, and the dialog cancelled.
void TypeIntoTheOpenDialog(const std::string& keys, std::string& refusal) {
    QTimer::singleShot(0, [keys, &refusal] {
        ASSERT_TRUE(WaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(SettledOnDesktop(dialog));
        ASSERT_TRUE(Activate(dialog));
        // The box runs its own loop inside the key's handling: a timer
        // watches for it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [dialog, &refusal] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusal = box->text().toStdString();
                box->accept();
                QTimer::singleShot(0, dialog, &QFileDialog::reject);
            }
        });
        watch.start(50);
        EXPECT_TRUE(PressKeys(keys + " Return"));
        EXPECT_TRUE(WaitFor([dialog] { return !dialog->isVisible(); }));
    });
}

TEST_F(FileDialogsTest, ANameTypedWithoutItsExtensionOpensItsFile) {
    const std::filesystem::path maps = folder_ / "maps";
    std::filesystem::create_directories(maps);
    for (const char* name : {"town.mvm", "notes"}) std::ofstream(maps / name) << "x";
    const RealDialogs real(dialogs_.get());
    struct Case {
        const char* keys;
        const char* opens;
        const char* defaultExt;  // the level editor's common dialog: empty for Load Map
    };
    const Case cases[] = {
        {"t o w n", "town.mvm", ""},      // Load Map, as the tools' Browse buttons
        {"t o w n", "town.mvm", ".mvm"},  // with the default extension a save gives
        {"n o t e s", "notes", ".mvm"},   // a file without extension stays itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " with \"" + c.defaultExt + "\"");
        CommonDialog d;
        d.DialogTitle = "Load 'Morvane' Map File";
        d.InitDir = platform::FullPathText(maps);
        d.Filter = "Morvane Maps (*.mvm)|*.mvm";
        d.DefaultExt = c.defaultExt;
        std::string refusal;
        TypeIntoTheOpenDialog(c.keys, refusal);
        d.ShowOpen();
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(std::filesystem::path(d.FileName), maps / c.opens);
    }
}

}  // namespace
}  // namespace mv::test
