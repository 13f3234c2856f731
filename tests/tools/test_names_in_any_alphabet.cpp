// File names through the real Qt file dialogs, in a program folder named in
// Cyrillic: the folder's own name goes into no record, so the game and the
// tools work from it; a name that goes into a record and that Windows-1252
// cannot spell is refused with a notice before anything is written, never
// taken under another name. The dialogs are Qt's own widgets, driven without
// a modal wait: the test types the name and presses the dialog's accept.
#include <gtest/gtest.h>

#include <deque>

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>

#include "creators/asset_tools_menus.h"
#include "creators/misc_creators.h"
#include "creators/tileset_creator.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "pixwright/pixwright_main.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/qt_dialogs.h"
#include "state/game_state.h"
#include "state/welcome_window.h"
#include "tests/state/game_fixture.h"
#include "tests/tools/level_editor_beside_game.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

// The real file dialogs; message boxes are recorded and answered Ok.
class TypedQtDialogs : public platform::QtDialogs {
public:
    TypedQtDialogs() : QtDialogs(/*nativeFileDialogs=*/false) {}

    // The names the user types into the next file dialogs, in turn.
    std::deque<QString> typed;
    std::vector<std::string> notices;
    std::vector<QString> startFolders;

protected:
    DialogAnswer RunMessageBox(std::string_view text, std::string_view, platform::MessageButtons,
                               platform::MessageIcon) override {
        notices.emplace_back(text);
        return DialogAnswer::Ok;
    }
    int Run(QDialog& dialog) override {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files || typed.empty()) {
            ADD_FAILURE() << "a dialog that the test did not expect";
            return QDialog::Rejected;
        }
        startFolders.push_back(files->directory().absolutePath());
        files->show();
        files->selectFile(typed.front());
        typed.pop_front();
        // As the Open or Save button does: the file dialog's own checks (its
        // accept, reached through QDialog's), then its answer.
        dialog.accept();
        files->hide();
        return files->result();
    }
};

class NamesInAnyAlphabet : public GameFixture {
protected:
    NamesInAnyAlphabet() { programFolderName_ = "Морвейн"; }
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* sheet : {"\\images\\bodies\\defaultbody.bmp", "\\images\\heads\\defaulthead.bmp",
                                  "\\images\\boots\\defaultboots.bmp", "\\images\\gloves\\defaultgloves.bmp",
                                  "\\images\\weapons\\defaultweapon.bmp", "\\images\\specialpics.bmp"})
            WritePicture(sheet);
        WriteMap("\\maps\\arena.mvm", SampleMap(20, 15));
        std::filesystem::create_directories(folder_ / "saves");
        main_->EndProgram = [] {};
        platform::SetDialogs(&qt_);
    }
    void TearDown() override {
        platform::SetDialogs(dialogs_.get());
        Welcome::Unload();
        delete TilesetCreator::Existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor_.reset();
        AssetTools() = AssetToolHooks{};
        Creators() = CreatorsHooks{};
        GameFixture::TearDown();
        EXPECT_TRUE(qt_.typed.empty()) << "a dialog the test expected never came";
    }

    void ExpectRefused(std::size_t noticesBefore) {
        ASSERT_EQ(qt_.notices.size(), noticesBefore + 1);
        EXPECT_EQ(qt_.notices.back(), platform::kUnspellableNameText);
    }
    std::size_t FilesIn(const char* folder) const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_ / folder), {}));
    }
    LevelMaker& Editor() {
        if (!editor_) editor_ = LevelEditorBeside(*main_);
        return *editor_;
    }

    TypedQtDialogs qt_;
    std::unique_ptr<LevelMaker> editor_;
};

TEST_F(NamesInAnyAlphabet, TheGamePlaysAndSavesFromAFolderNamedInCyrillic) {
    qt_.typed = {"arena.mvm"};
    main_->mnuMainPlayCustom_Click();
    ASSERT_TRUE(Game().Flags.GameRunning) << (qt_.notices.empty() ? "" : qt_.notices.back());
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\arena.mvm");
    EXPECT_EQ(qt_.startFolders.back(), QString::fromStdString((folder_ / "maps").string()));

    // "Иван.mvs" was written as "????.mvs", and "Олег.mvs" then replaced it.
    for (const QString& name : {QStringLiteral("Иван"), QStringLiteral("Олег.mvs")}) {
        SCOPED_TRACE(name.toStdString());
        const std::size_t before = qt_.notices.size();
        qt_.typed = {name};
        main_->SaveGame();
        ExpectRefused(before);
        EXPECT_EQ(FilesIn("saves"), 0u);
    }
    // A Western European name is kept as typed, beside the Cyrillic folder name.
    qt_.typed = {QStringLiteral("Zoë")};
    main_->SaveGame();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "saves" / "Zoë.mvs"));
    EXPECT_EQ(FilesIn("saves"), 1u);
}

TEST_F(NamesInAnyAlphabet, TheLevelEditorLoadsAndRefusesSavingUnderACyrillicName) {
    LevelMaker& editor = Editor();
    qt_.typed = {"arena.mvm"};
    editor.mnuMapLoad_Click();
    EXPECT_EQ(editor.state.level.MapRelPath, "\\maps\\arena.mvm");
    EXPECT_TRUE(qt_.notices.empty()) << qt_.notices.front();

    for (const QString& name : {QStringLiteral("Лес"), QStringLiteral("Дом.mvm")}) {
        SCOPED_TRACE(name.toStdString());
        const std::size_t before = qt_.notices.size();
        qt_.typed = {name};
        editor.mnuMapSaveAs_Click();
        ExpectRefused(before);
        EXPECT_TRUE(editor.state.level.SaveFailed);
        EXPECT_EQ(FilesIn("maps"), 1u);
    }
    // A map in a sub-folder named in Cyrillic would go into a record too.
    std::filesystem::create_directories(folder_ / "maps" / "Острова");
    std::filesystem::copy_file(folder_ / "maps" / "arena.mvm", folder_ / "maps" / "Острова" / "isle.mvm");
    qt_.typed = {QString::fromStdString((folder_ / "maps" / "Острова" / "isle.mvm").string())};
    editor.mnuMapLoad_Click();
    EXPECT_EQ(qt_.notices.back(), platform::kUnspellableNameText);
    EXPECT_EQ(editor.state.level.MapRelPath, "\\maps\\arena.mvm");
}

// The tools take their file names through the same dialogs and the same rule.
TEST_F(NamesInAnyAlphabet, TheToolsRefuseACyrillicNameAndTakeAWesternOne) {
    ASSERT_TRUE(platform::SaveBitmap(platform::NewPicture(72, 24), folder_ / "images" / "Лес.bmp"));
    ASSERT_TRUE(platform::SaveBitmap(platform::NewPicture(72, 24), folder_ / "images" / "forêt.bmp"));
    Editor().mnuMapTilesCreate->trigger();
    TilesetCreator* tilesets = TilesetCreator::Existing();
    ASSERT_NE(tilesets, nullptr);
    qt_.typed = {QStringLiteral("Лес.bmp")};
    tilesets->cmdtilesetops_Click(0);
    ExpectRefused(0);
    EXPECT_TRUE(tilesets->lblcurpath->text().isEmpty());
    qt_.typed = {QStringLiteral("forêt.bmp")};
    tilesets->cmdtilesetops_Click(0);
    EXPECT_EQ(tilesets->lblcurpath->text(), QStringLiteral("forêt.bmp"));

    pixwright::Main pixwright;
    qt_.typed = {QStringLiteral("Кот")};
    pixwright.mnuFileSave_Click();
    ExpectRefused(1);
    qt_.typed = {QStringLiteral("chat")};
    pixwright.mnuFileSave_Click();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "images" / "chat.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "images" / "???.bmp"));
}

}  // namespace
}  // namespace mv::test
