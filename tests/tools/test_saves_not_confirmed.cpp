// Every writer of the game and the tools when the disk fails the folder's
// flush after the new file is in place: each reported the save failed, and
// the notices said the old file was kept ("It keeps what it held before",
// "The file \notes.mvc keeps what it held before", "the change was not
// made") over a file that held the new bytes. The save is reported done,
// the file holds it, and the author is told the disk did not confirm it.
#include <gtest/gtest.h>

#include <functional>

#include "creators/list_files.h"
#include "creators/tileset_rules.h"
#include "editor/map/comment_log.h"
#include "editor/objects/file_editor.h"
#include "formats/comment_log_file.h"
#include "formats/map_file.h"
#include "formats/record_line.h"
#include "formats/save_file.h"
#include "formats/save_notices.h"
#include "formats/temporary_files.h"
#include "formats/vantor_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "tests/state/game_fixture.h"
#include "tests/support/file_step_faults.h"

namespace mv::test {
namespace {

namespace fs = std::filesystem;

class SavesNotConfirmed : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* folder : {"maps", "saves", "vantors", "tilesets", "images/npcs", "config/item lists"})
            fs::create_directories(folder_ / folder);
        ForgetSaveNotices();
    }
    void TearDown() override {
        WatchFileSteps({});
        ForgetSaveNotices();
        GameFixture::TearDown();
    }
};

struct Writer {
    const char* name;
    std::string stored;                         // the file it writes
    std::function<bool(const fs::path&)> save;  // true when it reports the save done
};

TEST_F(SavesNotConfirmed, EveryWriterReportsTheSaveDoneAndTellsTheDiskDidNotConfirmIt) {
    TilesetWork tileset;
    tileset.PasteTile(platform::NewPicture(kTilePixels, kTilePixels, platform::Rgb(0, 0, 255)), 0, 0);
    VantorRecord vantor;
    vantor.name = "Isle";
    vantor.description = "The isle.";
    SaveFile game;
    game.journal = "Met the ferryman.";
    const Writer writers[] = {
        {"the file editor", "\\config\\item lists\\itemlist.mvc",
         [](const fs::path& file) { return SaveEdited(file, true, 1, {}, {"Sword"}).ok; }},
        {"the comment log", "\\notes.mvc", [](const fs::path&) { return SaveCommentLog("The bridge is done"); }},
        {"the item list", "\\config\\item lists\\itemlist.mvc",
         [](const fs::path&) { return WriteCurrentList("\\config\\item lists\\itemlist.mvc", "Sword").empty(); }},
        {"the game's save", "\\saves\\hero.mvs", [&](const fs::path& file) { return WriteSaveFile(file, game); }},
        {"the map", "\\maps\\isle.mvm", [](const fs::path& file) { return WriteMapFile(file, SampleMap(4, 4)); }},
        {"an NPC picture and Pixwright", "\\images\\npcs\\guard.bmp",
         [](const fs::path& file) { return platform::SaveBitmap(platform::NewPicture(8, 8, platform::Rgb(0, 255, 0)), file); }},
        {"the vantor", "\\vantors\\isle.mvv", [&](const fs::path& file) { return WriteVantorFile(file, vantor); }},
        {"the tileset", "\\tilesets\\forest.mvt",
         [&](const fs::path& file) { return WriteTilesetWork(tileset, file, nullptr); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const fs::path file = FullPath(w.stored);
        ASSERT_TRUE(WriteFileBytes(file, "what it held before"));
        bool renamed = false;
        WatchFileSteps([&](FileStep step, const fs::path& path) {
            // A new file renamed over its target (not a save's record taking its name).
            renamed = renamed || (step == FileStep::Rename && !IsTemporaryName(path.filename().string()));
            return renamed && step == FileStep::SyncFolder ? EIO : 0;
        });
        ForgetSaveNotices();
        EXPECT_TRUE(w.save(file));
        WatchFileSteps({});
        const std::optional<std::string> held = ReadFileBytes(file);
        EXPECT_NE(held, "what it held before");
        // What the same save writes on a sound disk.
        ASSERT_TRUE(w.save(file));
        EXPECT_EQ(held, ReadFileBytes(file));
        const std::vector<SaveNotice> told = TakeSaveNotices();
        EXPECT_EQ(told.size(), 1u);
        for (const SaveNotice& notice : told) {
            EXPECT_EQ(notice.kind, SaveNotice::Kind::NotConfirmed);
            EXPECT_EQ(notice.folder, FolderOf(file));
        }
    }
}

}  // namespace
}  // namespace mv::test
