// The tools' saves cut short and read back where the game and the tools read
// them. A tileset's picture and values, killed before each step of their save
// or in the middle of its bytes, or failed at each step, are read by the
// tileset creator, the level editor and the game as the pair of one save; a
// vantor killed anywhere in its save is listed by New Game once, and whole;
// where no file can be locked, the saves still save.
#include <gtest/gtest.h>

#include <QListWidget>

#include <functional>
#include <set>

#include "creators/tileset_rules.h"
#include "editor/map/comment_log.h"
#include "editor/map/editor_tileset.h"
#include "editor/objects/file_editor.h"
#include "formats/comment_log_file.h"
#include "formats/file_steps.h"
#include "formats/save_file.h"
#include "formats/save_notices.h"
#include "formats/temporary_files.h"
#include "formats/vantor_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/text_encoding.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/map_reset.h"
#include "state/new_game.h"
#include "tests/state/game_fixture.h"
#include "tests/support/file_step_faults.h"

namespace mv::test {
namespace {

using platform::Rgb;

// Which save a pair read back is: its picture's first tile and its first two values.
struct PairSeen {
    platform::Color tile;
    int first, second;
    bool operator==(const PairSeen&) const = default;
};
void PrintTo(const PairSeen& p, std::ostream* os) {
    *os << std::hex << p.tile << std::dec << " " << p.first << " " << p.second;
}

TilesetWork Work(platform::Color tile, bool firstPassable) {
    TilesetWork work;
    work.PasteTile(platform::NewPicture(kTilePixels, kTilePixels, tile), 0, 0);
    work.SetPassable(0, 0, firstPassable);
    work.SetPassable(1, 0, !firstPassable);
    return work;
}

const PairSeen kOldPair{Rgb(255, 0, 0), kTileImpassable, kTilePassable};
const PairSeen kNewPair{Rgb(0, 0, 255), kTilePassable, kTileImpassable};

class SavesCutShort : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::filesystem::create_directories(folder_ / "maps");
        std::filesystem::create_directories(folder_ / "vantors");
    }
    void TearDown() override {
        WatchFileSteps({});
        GameFixture::TearDown();
    }

    bool SaveTileset(const TilesetWork& work, const std::string& stored, std::string* error = nullptr) {
        return WriteTilesetWork(work, FullPath(stored), error);
    }
    // The steps of a save of `changed` over `old`, which is saved again after.
    std::vector<StepSeen> StepsOfSavingOver(const TilesetWork& old, const TilesetWork& changed,
                                            const std::string& stored) {
        EXPECT_TRUE(SaveTileset(old, stored));
        std::vector<StepSeen> steps = StepsOf([&] { SaveTileset(changed, stored); });
        EXPECT_TRUE(SaveTileset(old, stored));
        return steps;
    }
    // The pair as every reader of it takes it; all of them must agree.
    std::optional<PairSeen> ReadPair(const std::string& stored, bool gameFindsIt) {
        std::string error;
        const std::optional<ReadTileset> creator = ReadTilesetForEditing(FullPath(stored), &error);
        if (!creator) {
            ADD_FAILURE() << "the tileset creator: " << error;
            return std::nullopt;
        }
        const PairSeen seen{platform::GetPixel(creator->picture, 0, 0), creator->file.value(0, 0),
                            creator->file.value(1, 0)};
        const std::optional<EditorTileset> editor = LoadEditorTilesetFile(FullPath(stored), "forest.mvt", &error);
        if (!editor) {
            ADD_FAILURE() << "the level editor: " << error;
            return std::nullopt;
        }
        EXPECT_EQ(seen, (PairSeen{platform::GetPixel(editor->picture, 0, 0), editor->passability[0],
                                  editor->passability[1]}))
            << "the level editor";
        if (gameFindsIt) {
            const std::optional<TilesetPictureAndValues> game = LoadTileset("forest.mvt", &error);
            if (!game) {
                ADD_FAILURE() << "the game: " << error;
                return std::nullopt;
            }
            EXPECT_EQ(seen, (PairSeen{platform::FromPixel(game->picture.pixel(0, 0)),
                                      static_cast<int>(game->values[0].asNumber()),
                                      static_cast<int>(game->values[1].asNumber())}))
                << "the game";
        }
        return seen;
    }
};

TEST_F(SavesCutShort, ATilesetKilledAnywhereInItsSaveIsReadAsOneSavesPair) {
    const TilesetWork old = Work(Rgb(255, 0, 0), false), changed = Work(Rgb(0, 0, 255), true);
    for (const std::string stored : {"\\tilesets\\forest.mvt", "\\maps\\forest.mvt"}) {
        SCOPED_TRACE(stored);
        const bool gameFindsIt = stored.starts_with("\\tilesets");
        const std::vector<StepSeen> steps = StepsOfSavingOver(old, changed, stored);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k) + " " + steps[k].path.filename().string());
            ASSERT_TRUE(KilledBeforeStep(k, [&] { SaveTileset(changed, stored); }));
            const std::optional<PairSeen> read = ReadPair(stored, gameFindsIt);
            ASSERT_TRUE(read);
            EXPECT_TRUE(*read == kOldPair || *read == kNewPair) << testing::PrintToString(*read);
            ASSERT_TRUE(SaveTileset(old, stored));
        }
        // In the middle of the picture's bytes.
        ASSERT_TRUE(KilledPastBytes(600000, [&] { SaveTileset(changed, stored); }));
        EXPECT_EQ(ReadPair(stored, gameFindsIt), kOldPair);
        ASSERT_TRUE(SaveTileset(old, stored));
    }
}

TEST_F(SavesCutShort, ATilesetSaveFailedAnywhereSaysSoAndTheOldPairIsRead) {
    const TilesetWork old = Work(Rgb(255, 0, 0), false), changed = Work(Rgb(0, 0, 255), true);
    const std::vector<StepSeen> steps = StepsOfSavingOver(old, changed, "\\tilesets\\forest.mvt");
    for (const Failing failing : {Failing::Once, Failing::FromThenOn})
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k) + " " + steps[k].path.filename().string());
            std::string error;
            bool saved = false;
            {
                const StepFailed failed(k, DiskFailureAt(steps[k].step), failing);
                saved = SaveTileset(changed, "\\tilesets\\forest.mvt", &error);
            }
            EXPECT_EQ(ReadPair("\\tilesets\\forest.mvt", true), saved ? kNewPair : kOldPair);
            EXPECT_EQ(error.empty(), saved);
            ASSERT_TRUE(SaveTileset(old, "\\tilesets\\forest.mvt"));
        }
}

// The file editor read the tileset file itself, around the settling: a
// save cut short before its commit point showed its new values, and saved
// unchanged, paired them with the old picture for good, a pair no save
// wrote. Killed or failed at each step of its save, or killed and read
// where nothing can be put back yet, the pair shows in the file editor as
// its readers read it, and saved unchanged there stays one save's pair.
TEST_F(SavesCutShort, TheFileEditorShowsAndSavesATilesetAsItsReadersReadIt) {
    const TilesetWork old = Work(Rgb(255, 0, 0), false), changed = Work(Rgb(0, 0, 255), true);
    enum class Cut { Killed, Failed, KilledAndHeld };
    for (const std::string stored : {"\\tilesets\\forest.mvt", "\\maps\\forest.mvt"}) {
        SCOPED_TRACE(stored);
        const bool gameFindsIt = stored.starts_with("\\tilesets");
        const std::filesystem::path file = FullPath(stored);
        const std::vector<StepSeen> steps = StepsOfSavingOver(old, changed, stored);
        for (const Cut cut : {Cut::Killed, Cut::Failed, Cut::KilledAndHeld})
            for (std::size_t k = 0; k < steps.size(); ++k) {
                SCOPED_TRACE("cut " + std::to_string(static_cast<int>(cut)) + " at step " + std::to_string(k) + " " +
                             steps[k].path.filename().string());
                if (cut == Cut::Failed) {
                    const StepFailed failed(k, DiskFailureAt(steps[k].step), Failing::FromThenOn);
                    SaveTileset(changed, stored);
                } else if (cut == Cut::KilledAndHeld) {
                    const StoppedAtStep stopped(k);
                    SaveTileset(changed, stored);
                } else {
                    ASSERT_TRUE(KilledBeforeStep(k, [&] { SaveTileset(changed, stored); }));
                }
                // Nothing can be renamed or removed while the file editor reads.
                if (cut == Cut::KilledAndHeld)
                    WatchFileSteps([](FileStep step, const std::filesystem::path&) {
                        return step == FileStep::Rename || step == FileStep::Remove ? EROFS : 0;
                    });
                const FileEditorLoad load = LoadForEditing(file, 1);
                WatchFileSteps({});
                ASSERT_TRUE(load.ok) << load.error;
                const std::optional<TilesetFile> shown = ParseTilesetFile("\"" + load.items[0] + "\"\r\n");
                ASSERT_TRUE(shown);
                ASSERT_TRUE(SaveEdited(file, true, 1, FileEditorLimitsOf(stored, false), load.items).ok);
                const std::optional<PairSeen> read = ReadPair(stored, gameFindsIt);
                ASSERT_TRUE(read);
                EXPECT_TRUE(*read == kOldPair || *read == kNewPair) << testing::PrintToString(*read);
                EXPECT_EQ(read->first, shown->values[0]);
                EXPECT_EQ(read->second, shown->values[1]);
                ASSERT_TRUE(SaveTileset(old, stored));
            }
    }
}

// Copies a folder over itself, as a backup put back or a move to another
// disk does: the same bytes under other inodes.
void CopyInPlace(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path was = folder.string() + ".was";
    fs::rename(folder, was);
    fs::copy(was, folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(was);
}

std::vector<std::size_t> RenamesOfThePair(const std::vector<StepSeen>& steps) {
    std::vector<std::size_t> renames;
    for (std::size_t k = 0; k < steps.size(); ++k)
        if (steps[k].step == FileStep::Rename &&
            (steps[k].path.filename() == "forest.mvt" || steps[k].path.filename() == "forest.bmp"))
            renames.push_back(k);
    return renames;
}

// Records told each file by its device and inode: a save cut short between
// its renames whose folders were then copied (a backup put back, the program
// moved to another disk) read as the new picture with the old passabilities.
// Where the folders' locks failed (a file system that keeps no locks), the
// readers passed the folders by and took that pair as good. Cut short
// before its commit point, the save is read as the old pair: put back from
// the copy, and, without locks, read from the old picture kept aside.
TEST_F(SavesCutShort, ATilesetCutShortBeforeARenameIsReadAsOneSavesPairFromACopyOrWithoutLocks) {
    const TilesetWork old = Work(Rgb(255, 0, 0), false), changed = Work(Rgb(0, 0, 255), true);
    struct Reading {
        const char* name;
        std::function<void()> before, after;
    };
    const Reading readings[] = {
        {"from a copy of its folders",
         [&] {
             CopyInPlace(folder_ / "tilesets");
             CopyInPlace(folder_ / "maps");
         },
         [] {}},
        {"where no folder can be locked",
         [] {
             WatchFileSteps([](FileStep step, const std::filesystem::path& path) {
                 return step == FileStep::Lock && std::filesystem::is_directory(path) ? ENOLCK : 0;
             });
         },
         [] { WatchFileSteps({}); }},
    };
    for (const std::string stored : {"\\tilesets\\forest.mvt", "\\maps\\forest.mvt"}) {
        SCOPED_TRACE(stored);
        const bool gameFindsIt = stored.starts_with("\\tilesets");
        const std::vector<StepSeen> steps = StepsOfSavingOver(old, changed, stored);
        const std::vector<std::size_t> renames = RenamesOfThePair(steps);
        ASSERT_EQ(renames.size(), 2u);
        for (const Reading& reading : readings)
            for (const std::size_t k : renames) {
                SCOPED_TRACE(std::string(reading.name) + ", before the rename to " + steps[k].path.filename().string());
                ASSERT_TRUE(KilledBeforeStep(k, [&] { SaveTileset(changed, stored); }));
                reading.before();
                EXPECT_EQ(ReadPair(stored, gameFindsIt), kOldPair);
                reading.after();
                // The next save leaves nothing of ours behind, the copies of the old files kept aside included.
                ASSERT_TRUE(SaveTileset(old, stored));
                for (const char* folder : {"tilesets", "maps"})
                    for (const auto& entry : std::filesystem::directory_iterator(folder_ / folder))
                        EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
            }
    }
}

// A save that changed only the passabilities failed at the rename of the
// values and put the picture back; then the record could not be removed.
// Both files held the old save whole, but every later read of the tileset
// in the creator, the editor and the game, and every save of it, was
// refused ("No such file or directory"): the record looked for the old
// picture's kept copy, gone since it was put back.
TEST_F(SavesCutShort, ATilesetWhoseSaveFailedTwiceOverTheSamePictureIsNeverLockedOut) {
    const TilesetWork old = Work(Rgb(255, 0, 0), false), changed = Work(Rgb(255, 0, 0), true);
    const PairSeen oldPair{Rgb(255, 0, 0), kTileImpassable, kTilePassable};
    const PairSeen changedPair{Rgb(255, 0, 0), kTilePassable, kTileImpassable};
    ASSERT_TRUE(SaveTileset(old, "\\tilesets\\forest.mvt"));
    WatchFileSteps([](FileStep step, const std::filesystem::path& path) {
        const bool record = path.extension() == ".set";
        return (step == FileStep::Rename && path.filename() == "forest.mvt") || (step == FileStep::Remove && record)
                   ? EIO
                   : 0;
    });
    std::string error;
    EXPECT_FALSE(SaveTileset(changed, "\\tilesets\\forest.mvt", &error));
    WatchFileSteps({});
    EXPECT_EQ(ReadPair("\\tilesets\\forest.mvt", true), oldPair);
    EXPECT_TRUE(SaveTileset(changed, "\\tilesets\\forest.mvt", &error)) << error;
    EXPECT_EQ(ReadPair("\\tilesets\\forest.mvt", true), changedPair);
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "tilesets"))
        EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
}

// A file of ours that could not be read (unreadable for the user running
// the program, or an I/O error) made every read and save of the tileset
// refused at every run ("...cannot be finished yet: Permission denied"),
// even where the pair held one save's files by the record, and the notice
// named neither the file nor what the author could do. Killed before its
// first rename, before its commit point, or past it before its files of
// ours went, each file of ours unreadable: the pair is read as one save's,
// and saved over; only where the old picture it needs cannot be read is
// the author told, the file named, what to do about it.
TEST_F(SavesCutShort, AFileOfOursThatCannotBeReadLocksNoTilesetOut) {
    const TilesetWork old = Work(Rgb(255, 0, 0), false), changed = Work(Rgb(0, 0, 255), true);
    for (const std::string stored : {"\\tilesets\\forest.mvt", "\\maps\\forest.mvt"}) {
        SCOPED_TRACE(stored);
        const bool gameFindsIt = stored.starts_with("\\tilesets");
        const std::vector<StepSeen> steps = StepsOfSavingOver(old, changed, stored);
        const std::size_t commit = CommitStep(steps);
        ASSERT_LT(commit + 1, steps.size());
        struct Case {
            const char* name;
            std::size_t killedBefore;
            PairSeen read;
            bool told;
        };
        const Case cases[] = {
            {"killed before its first rename", RenamesOfThePair(steps).front(), kOldPair, false},
            {"killed before its commit point", commit, kNewPair, true},
            {"killed past its commit point", commit + 1, kNewPair, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(KilledBeforeStep(c.killedBefore, [&] { SaveTileset(changed, stored); }));
            // What the save left of ours cannot be read.
            std::set<std::string> left;
            for (const char* folder : {"tilesets", "maps"})
                for (const auto& entry : std::filesystem::directory_iterator(folder_ / folder))
                    if (IsTemporaryName(entry.path().filename().string())) left.insert(entry.path().filename());
            WatchFileReads([left](const std::filesystem::path& path) {
                return left.count(path.filename().string()) != 0 ? EACCES : 0;
            });
            ForgetSaveNotices();
            for (int run = 0; run < 2; ++run) EXPECT_EQ(ReadPair(stored, gameFindsIt), c.read);
            const std::vector<SaveNotice> told = TakeSaveNotices();
            ASSERT_EQ(told.size(), c.told ? 1u : 0u);
            for (const SaveNotice& notice : told) {
                const std::string text = SaveNoticeText(notice, [](const std::filesystem::path& p) { return p.string(); });
                EXPECT_NE(text.find(", which cannot be read (Permission denied): make that file readable to have the "
                                    "files that save replaced put back, or remove it to keep them as they are"),
                          std::string::npos)
                    << text;
                EXPECT_NE(text.find(" needs its file .mv~"), std::string::npos) << text;
            }
            std::string error;
            EXPECT_TRUE(SaveTileset(old, stored, &error)) << error;
            EXPECT_EQ(ReadPair(stored, gameFindsIt), kOldPair);
            WatchFileReads({});
        }
    }
}

// Where no file could be locked at all (a file system that keeps no locks),
// every save failed ("No locks available"): the lock on a writer's own
// temporary, which only keeps another program's clearing of leftovers off
// it, could not be taken.
TEST_F(SavesCutShort, WithEveryLockFailingTheGameTheTilesetAndTheCommentLogStillSave) {
    WatchFileSteps([](FileStep step, const std::filesystem::path&) { return step == FileStep::Lock ? ENOLCK : 0; });
    std::filesystem::create_directories(folder_ / "saves");
    SaveFile game;
    for (const char* journal : {"Met the ferryman.", "Crossed the river."}) {
        SCOPED_TRACE(journal);
        game.journal = journal;
        std::string error;
        EXPECT_TRUE(WriteSaveFile(FullPath("\\saves\\hero.mvs"), game, &error)) << error;
        const std::optional<SaveFile> read = ReadSaveFile(FullPath("\\saves\\hero.mvs"), &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->journal, journal);

        error.clear();
        EXPECT_TRUE(SaveCommentLog(journal, &error)) << error;
        EXPECT_EQ(ReadCommentLogFile(FullPath("\\notes.mvc")), journal);
    }
    for (const bool first : {false, true}) {
        std::string error;
        EXPECT_TRUE(SaveTileset(Work(first ? Rgb(0, 0, 255) : Rgb(255, 0, 0), first), "\\tilesets\\forest.mvt", &error))
            << error;
        EXPECT_EQ(ReadPair("\\tilesets\\forest.mvt", true), first ? kNewPair : kOldPair);
    }
    WatchFileSteps({});
}

VantorRecord Vantor(const std::string& name, const std::string& description) {
    VantorRecord v;
    v.name = name;
    v.description = description;
    v.files = {"\\config\\equip lists\\equiplist.mvc", "\\config\\item lists\\itemlist.mvc",
               "\\config\\skill lists\\skilllist.mvc", "\\config\\enemy lists\\enemylist.mvc", "\\maps\\isle.mvm"};
    v.races = {"Human", "Elf"};
    v.editableStats = "1";
    v.startPoints = "5";
    v.baseStats.fill("10");
    v.editableStatValues.fill("0");
    v.levelUpPoints = "3";
    v.editableName = "1";
    v.defaultName = "Hero";
    return v;
}

// A vantor save killed after its temporary file had bytes showed a second
// "Isle" in the New Game list, and a half-written one with a record cut off.
TEST_F(SavesCutShort, AVantorKilledAnywhereInItsSaveIsListedOnceAndWhole) {
    const VantorRecord moor = Vantor("Moor", "The moor."), old = Vantor("Isle", "The old isle."),
                       changed = Vantor("Isle", "The isle, with a new description.");
    const std::filesystem::path isle = folder_ / "vantors" / "isle.mvv";
    ASSERT_TRUE(WriteVantorFile(folder_ / "vantors" / "moor.mvv", moor));
    ASSERT_TRUE(WriteVantorFile(isle, old));
    const auto expectListedOnceAndWhole = [&] {
        main_->UpdateVantors();
        std::vector<std::string> lines;
        for (int i = 0; i < main_->lstVantors->count(); ++i)
            lines.push_back(platform::ToWin1252(main_->lstVantors->item(i)->text()));
        EXPECT_EQ(lines, (std::vector<std::string>{"Isle", "Moor"}));
        const std::string& list = Game().Vantor.VantorList;
        for (std::size_t at = 0, next = 0; at < list.size(); at = next) {
            next = list.find(kVantorListSeparator, at + 1);
            if (next == std::string::npos) next = list.size();
            const std::string record = list.substr(at + 1, next - at - 1);
            EXPECT_TRUE(record == moor.Build() || record == old.Build() || record == changed.Build()) << record;
        }
    };
    const std::vector<StepSeen> steps = StepsOf([&] { WriteVantorFile(isle, changed); });
    ASSERT_TRUE(WriteVantorFile(isle, old));
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        ASSERT_TRUE(KilledBeforeStep(k, [&] { WriteVantorFile(isle, changed); }));
        expectListedOnceAndWhole();
    }
    for (const std::size_t bytes : {1u, 96u}) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(KilledPastBytes(bytes, [&] { WriteVantorFile(isle, changed); }));
        expectListedOnceAndWhole();
    }
}

}  // namespace
}  // namespace mv::test
