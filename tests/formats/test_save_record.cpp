// A save of several files stopped anywhere: killed before each of its steps
// or in the middle of its bytes, failed at each step, or meeting another
// save of the same files. Read as a set afterwards, the folders hold the
// files of one save, and after the next save nothing else of ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "formats/file_mark.h"
#include "formats/file_steps.h"
#include "formats/record_line.h"
#include "formats/save_notices.h"
#include "formats/save_record.h"
#include "formats/settled_saves.h"
#include "formats/temporary_files.h"
#include "tests/support/file_step_faults.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// The two files of a set, as a tileset's picture and values.
struct Set {
    std::string picture, values;
    bool operator==(const Set&) const = default;
};
void PrintTo(const Set& set, std::ostream* os) { *os << '"' << set.picture << "\" / \"" << set.values << '"'; }

const Set kOld{"old picture, thirty bytes long", "old values"};
const Set kNew{"the new picture", "the new values, forty-five bytes long, say so"};

class SetSave : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("mv_save_set_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tilesets");
        fs::create_directories(dir_ / "maps");
        ForgetSaveNotices();
    }
    void TearDown() override {
        WatchFileSteps({});
        fs::remove_all(dir_);
        ForgetSaveNotices();
    }

    // The values beside the picture, or in a folder of their own.
    void Place(bool twoFolders) {
        fs::remove_all(dir_ / "tilesets");
        fs::remove_all(dir_ / "maps");
        fs::create_directories(dir_ / "tilesets");
        fs::create_directories(dir_ / "maps");
        picture_ = dir_ / "tilesets" / "forest.bmp";
        values_ = dir_ / (twoFolders ? "maps" : "tilesets") / "forest.mvt";
    }
    bool Save(const Set& set, std::string* error = nullptr) {
        return WriteFilesTogether({{picture_, set.picture}, {values_, set.values}}, error);
    }
    // The steps of a save of the new set over the old one, which is saved
    // again after.
    std::vector<test::StepSeen> StepsOfANewSave() {
        EXPECT_TRUE(Save(kOld));
        const std::vector<test::StepSeen> steps = test::StepsOf([&] { Save(kNew); });
        EXPECT_TRUE(Save(kOld));
        return steps;
    }
    // The picture and the values as a reader takes them, each from where
    // the settling says (nothing: no file, or none to read).
    using Files = std::vector<std::optional<std::string>>;
    Files ReadFiles() const {
        Files files;
        EXPECT_TRUE(ReadAsOneSave({FolderOf(picture_), FolderOf(values_)}, [&](const SettledFolders& settled) {
            files.clear();
            for (const fs::path& file : {picture_, values_}) {
                const std::optional<fs::path> from = settled.Source(file, nullptr);
                files.push_back(from ? ReadFileBytes(*from) : std::nullopt);
            }
        }));
        return files;
    }
    // The set as a reader takes it: its folders settled and held.
    std::optional<Set> Read() const {
        const Files files = ReadFiles();
        EXPECT_TRUE(files[0] && files[1]);
        if (!files[0] || !files[1]) return std::nullopt;
        return Set{*files[0], *files[1]};
    }
    // A next save leaves the two files and nothing else of ours.
    void ExpectOnlyTheSetAfterASave() {
        std::string error;
        ASSERT_TRUE(Save(kOld, &error)) << error;
        std::set<fs::path> files;
        for (const char* folder : {"tilesets", "maps"})
            for (const auto& entry : fs::directory_iterator(dir_ / folder)) files.insert(entry.path());
        EXPECT_EQ(files, (std::set<fs::path>{picture_, values_}));
    }

    fs::path dir_, picture_, values_;
};

std::string Trace(std::size_t k, const test::StepSeen& step) {
    return "step " + std::to_string(k) + " (" + std::to_string(static_cast<int>(step.step)) + ") " +
           step.path.filename().string();
}

// Killed just before the values' rename, the folder held the new picture
// with the old values, and the old picture survived only as a temporary
// that the next save deleted.
TEST_F(SetSave, KilledAnywhereTheSetIsTheOldOrTheNewWhole) {
    for (const bool twoFolders : {false, true}) {
        SCOPED_TRACE(twoFolders ? "two folders" : "one folder");
        Place(twoFolders);
        ASSERT_TRUE(Save(kOld));
        const std::vector<test::StepSeen> steps = test::StepsOf([&] { Save(kNew); });
        ASSERT_TRUE(Save(kOld));
        bool newSeen = false;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE(Trace(k, steps[k]));
            ASSERT_TRUE(test::KilledBeforeStep(k, [&] { Save(kNew); }));
            const std::optional<Set> read = Read();
            ASSERT_TRUE(read);
            EXPECT_TRUE(*read == kOld || *read == kNew) << testing::PrintToString(*read);
            newSeen = newSeen || *read == kNew;
            ExpectOnlyTheSetAfterASave();
        }
        // Once its record stands, a save killed later is finished by the reader.
        EXPECT_TRUE(newSeen);
        // In the middle of the picture's bytes, of the values' and of the record's.
        for (const std::size_t bytes : {10u, 40u, 60u}) {
            SCOPED_TRACE(bytes);
            ASSERT_TRUE(test::KilledPastBytes(bytes, [&] { Save(kNew); }));
            EXPECT_EQ(Read(), kOld);
            ExpectOnlyTheSetAfterASave();
        }
    }
}

// When the values' rename and then the putting back failed, the picture
// stayed new and the file keeping the old one was deleted.
TEST_F(SetSave, FailedAnywhereTheSaveSaysSoAndTheOldSetStays) {
    for (const auto failing : {test::Failing::Once, test::Failing::FromThenOn})
    for (const bool twoFolders : {false, true}) {
        SCOPED_TRACE(twoFolders ? "two folders" : "one folder");
        SCOPED_TRACE(failing == test::Failing::Once ? "failing once" : "failing from then on");
        Place(twoFolders);
        ASSERT_TRUE(Save(kOld));
        const std::vector<test::StepSeen> steps = test::StepsOf([&] { Save(kNew); });
        ASSERT_TRUE(Save(kOld));
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE(Trace(k, steps[k]));
            std::string error;
            bool saved = false;
            {
                const test::StepFailed failed(k, test::DiskFailureAt(steps[k].step), failing);
                saved = Save(kNew, &error);
            }
            if (saved) {
                EXPECT_EQ(Read(), kNew);
            } else {
                EXPECT_FALSE(error.empty());
                EXPECT_EQ(Read(), kOld);
            }
            ExpectOnlyTheSetAfterASave();
        }
    }
}

// A save cut short whose other folder has since been removed holds nothing
// back: the files left in the folder read as they were.
TEST_F(SetSave, ASaveCutShortWhoseOtherFolderIsGoneHoldsNothingBack) {
    Place(true);
    ASSERT_TRUE(Save(kOld));
    const std::vector<test::StepSeen> steps = test::StepsOf([&] { Save(kNew); });
    ASSERT_TRUE(Save(kOld));
    const auto rename = std::find_if(steps.begin(), steps.end(),
                                     [](const test::StepSeen& s) { return s.step == FileStep::Rename; });
    ASSERT_NE(rename, steps.end());
    ASSERT_TRUE(test::KilledBeforeStep(static_cast<std::size_t>(rename - steps.begin()), [&] { Save(kNew); }));
    fs::remove_all(dir_ / "maps");
    const SettledFolders settled({FolderOf(picture_)});
    EXPECT_EQ(settled.Source(picture_, nullptr), picture_);
    EXPECT_EQ(ReadFileBytes(picture_), kOld.picture);
}

// Two programs saving the same set at once both reported success and left
// one's picture with the other's values. One is held between its two
// renames; the other starts its save, and the first goes on once the second
// waits for the folder (or, with nothing to wait for, once it is done).
TEST_F(SetSave, TwoSavesOfTheSameSetAtOnceLeaveOneOfThemWhole) {
    Place(false);
    ASSERT_TRUE(Save(kOld));
    std::mutex m;
    std::condition_variable changed;
    bool firstHeld = false, firstMayGoOn = false;
    int secondFolderLocks = 0;
    static thread_local int saver = 0;
    WatchFileSteps([&](FileStep step, const fs::path& path) {
        std::unique_lock lock(m);
        if (saver == 1 && step == FileStep::Rename && path == values_ && !firstMayGoOn) {
            firstHeld = true;
            changed.notify_all();
            changed.wait(lock, [&] { return firstMayGoOn; });
        }
        // Past its clearing of leftovers, the second save asks for the folder.
        if (saver == 2 && step == FileStep::Lock && path == FolderOf(values_) && ++secondFolderLocks == 2) {
            firstMayGoOn = true;
            changed.notify_all();
        }
        return 0;
    });
    const Set first{"first picture", "first values"}, second{"second picture", "second values"};
    bool firstSaved = false, secondSaved = false;
    std::thread one([&] {
        saver = 1;
        firstSaved = Save(first);
    });
    {
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return firstHeld; });
    }
    std::thread two([&] {
        saver = 2;
        secondSaved = Save(second);
        const std::lock_guard lock(m);
        firstMayGoOn = true;
        changed.notify_all();
    });
    one.join();
    two.join();
    WatchFileSteps({});
    EXPECT_TRUE(firstSaved);
    EXPECT_TRUE(secondSaved);
    const std::optional<Set> read = Read();
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == first || *read == second) << testing::PrintToString(*read);
}

// A save reported done survives a power cut: each folder's entries are made
// durable after the renames into it, before the save returns.
TEST_F(SetSave, TheFoldersAreMadeDurableAfterTheRenames) {
    Place(true);
    const auto after = [](const std::vector<test::StepSeen>& steps, const fs::path& target) {
        std::size_t renamed = steps.size();
        for (std::size_t k = 0; k < steps.size(); ++k) {
            if (steps[k].step == FileStep::Rename && steps[k].path == target) renamed = k;
            if (steps[k].step == FileStep::SyncFolder && steps[k].path == FolderOf(target) && k > renamed) return true;
        }
        return false;
    };
    EXPECT_TRUE(after(test::StepsOf([&] { Save(kNew); }), picture_));
    EXPECT_TRUE(after(test::StepsOf([&] { Save(kNew); }), values_));
    const std::vector<test::StepSeen> single = test::StepsOf([&] { WriteFileBytes(values_, "one file"); });
    EXPECT_TRUE(after(single, values_));

    // When the disk fails the folder's flush after the rename, the new file
    // is in place: it was reported failed, and the notices said the old
    // file was kept. The save is done, and the author is told the disk did
    // not confirm it.
    const auto sync = std::find_if(single.begin(), single.end(),
                                   [](const test::StepSeen& s) { return s.step == FileStep::SyncFolder; });
    ASSERT_NE(sync, single.end());
    ForgetSaveNotices();
    std::string error;
    {
        const test::StepFailed failed(static_cast<std::size_t>(sync - single.begin()), EIO);
        EXPECT_TRUE(WriteFileBytes(values_, "one file, unconfirmed", &error)) << error;
    }
    EXPECT_EQ(ReadFileBytes(values_), "one file, unconfirmed");
    std::vector<SaveNotice> told = TakeSaveNotices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, SaveNotice::Kind::NotConfirmed);
    EXPECT_EQ(told[0].file, values_);

    // So is a set whose folders the disk does not confirm after its renames.
    ForgetSaveNotices();
    const std::vector<test::StepSeen> set = test::StepsOf([&] { Save(kNew); });
    std::size_t lastRename = 0;
    for (std::size_t k = 0; k < set.size(); ++k)
        if (set[k].step == FileStep::Rename) lastRename = k;
    const auto syncAfter = std::find_if(set.begin() + static_cast<std::ptrdiff_t>(lastRename), set.end(),
                                        [](const test::StepSeen& s) { return s.step == FileStep::SyncFolder; });
    ASSERT_NE(syncAfter, set.end());
    {
        const test::StepFailed failed(static_cast<std::size_t>(syncAfter - set.begin()), EIO, test::Failing::FromThenOn);
        EXPECT_TRUE(Save(kOld, &error)) << error;
    }
    EXPECT_EQ(Read(), kOld);
    told = TakeSaveNotices();
    ASSERT_EQ(told.size(), 2u);  // each folder
    for (const SaveNotice& notice : told) EXPECT_EQ(notice.kind, SaveNotice::Kind::NotConfirmed);
}

// The steps of a save that rename a new file over its target.
std::vector<std::size_t> RenamesOver(const std::vector<test::StepSeen>& steps, const std::vector<fs::path>& targets) {
    std::vector<std::size_t> renames;
    for (std::size_t k = 0; k < steps.size(); ++k)
        if (steps[k].step == FileStep::Rename && std::find(targets.begin(), targets.end(), steps[k].path) != targets.end())
            renames.push_back(k);
    return renames;
}

// The old file kept aside was a second name of the live file: an author who
// edited forest.mvt in place after a save was cut short had the edit
// replaced by the new file at the next read, and the kept name deleted.
// Killed before the rename of forest.mvt, the edit kept the new picture
// beside it and deleted the old one, while the notice said the rest of the
// save was dropped. The edit is kept, by an edit in place or by an editor
// that writes a new file over it, and the picture is the old one again.
TEST_F(SetSave, AFileEditedAfterASaveCutShortKeepsTheEditAndTheRestGoesBack) {
    Place(false);
    const std::vector<test::StepSeen> steps = StepsOfANewSave();
    for (const bool inPlace : {true, false})
        for (const std::size_t k : RenamesOver(steps, {picture_, values_})) {
            SCOPED_TRACE(Trace(k, steps[k]));
            SCOPED_TRACE(inPlace ? "edited in place" : "a new file written over it");
            ASSERT_TRUE(test::KilledBeforeStep(k, [&] { Save(kNew); }));
            const std::string edit = "values typed in by hand";
            if (inPlace) {
                std::ofstream(values_, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc) << edit;
            } else {
                std::ofstream(FolderOf(values_) / "forest.mvt.new", std::ios::binary) << edit;
                fs::rename(FolderOf(values_) / "forest.mvt.new", values_);
            }
            ForgetSaveNotices();
            {
                const SettledFolders settled({FolderOf(values_)});
                EXPECT_EQ(settled.Source(values_, nullptr), values_);
                EXPECT_EQ(ReadFileBytes(values_), edit);
                EXPECT_EQ(ReadFileBytes(picture_), kOld.picture);
            }
            // Nor does the next save into the folder touch it.
            ASSERT_TRUE(WriteFileBytes(FolderOf(values_) / "other.mvs", "other"));
            EXPECT_EQ(ReadFileBytes(values_), edit);
            EXPECT_EQ(ReadFileBytes(picture_), kOld.picture);
            const std::vector<SaveNotice> told = TakeSaveNotices();
            EXPECT_EQ(told.size(), 1u);
            for (const SaveNotice& notice : told) {
                EXPECT_EQ(notice.kind, SaveNotice::Kind::ChangedSince);
                EXPECT_EQ(notice.file, values_);
                EXPECT_EQ(notice.files.size(), 1u);
                for (const FileHeld& held : notice.files) {
                    EXPECT_EQ(held.file, picture_);
                    EXPECT_EQ(held.what, FileHeld::What::Before);
                }
            }
            fs::remove(FolderOf(values_) / "other.mvs");
            ExpectOnlyTheSetAfterASave();
        }
}

// A save whose renames had all happened but whose record could not be
// removed (an I/O error, a folder turned read-only) reported done, and the
// next read put its old files back, or deleted the picture it had made,
// whatever the author edited after: the bytes it reported done were gone. A
// save is done at its commit point, the removal of its first folder's copy
// of the record. Failed there, it says so, and its old set is read, while it
// cannot be put back and after; failed past it, it is done, and no read
// undoes it: an edit keeps its edit, the other file its saved bytes.
TEST_F(SetSave, ASaveReportedDoneIsNeverUndoneAndOneReportedFailedIsReadAsItsOldSet) {
    const std::string edit = "edited by hand";
    const auto inPlace = [&](const fs::path& file) {
        std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc) << edit;
    };
    struct HandEdit {
        const char* name;
        bool oldPicture;  // a picture stood before the save
        int file;         // the file edited: 0 the picture, 1 the values, -1 none
        std::function<void()> make;
    };
    const HandEdit edits[] = {
        {"no edit", true, -1, [] {}},
        {"values edited in place", true, 1, [&] { inPlace(values_); }},
        {"values written anew", true, 1,
         [&] {
             std::ofstream(FolderOf(values_) / "forest.mvt.new", std::ios::binary) << edit;
             fs::rename(FolderOf(values_) / "forest.mvt.new", values_);
         }},
        {"picture edited", true, 0, [&] { inPlace(picture_); }},
        {"a first save of the picture, then values edited", false, 1, [&] { inPlace(values_); }},
    };
    enum class Fault { CommitFails, ReadOnlyFromTheCommitOn, ClearingFails };
    for (const bool twoFolders : {false, true})
        for (const Fault fault : {Fault::CommitFails, Fault::ReadOnlyFromTheCommitOn, Fault::ClearingFails})
            for (const HandEdit& hand : edits) {
                SCOPED_TRACE(std::string(twoFolders ? "two folders, " : "one folder, ") +
                             (fault == Fault::CommitFails                ? "the commit fails"
                              : fault == Fault::ReadOnlyFromTheCommitOn ? "read-only from the commit on"
                                                                         : "the clearing after it fails") +
                             ", " + hand.name);
                Place(twoFolders);
                const auto before = [&] {
                    ASSERT_TRUE(Save(kOld));
                    if (!hand.oldPicture) fs::remove(picture_);
                };
                before();
                const std::vector<test::StepSeen> steps = test::StepsOf([&] { Save(kNew); });
                before();
                // The commit: the first removal of a record, once every file is in place.
                const std::size_t commit = test::CommitStep(steps);
                ASSERT_GT(commit, RenamesOver(steps, {picture_, values_}).back());
                ASSERT_LT(commit, steps.size());
                ASSERT_EQ(FolderOf(steps[commit].path), FolderOf(picture_));
                auto count = std::make_shared<std::size_t>(0);
                auto readOnly = std::make_shared<bool>(false);
                WatchFileSteps([=](FileStep step, const fs::path&) {
                    const std::size_t at = (*count)++;
                    switch (fault) {
                        case Fault::CommitFails: return at == commit ? EIO : 0;
                        case Fault::ClearingFails: return at > commit && step == FileStep::Remove ? EIO : 0;
                        case Fault::ReadOnlyFromTheCommitOn: break;
                    }
                    *readOnly = *readOnly || at == commit;
                    const bool changes = step == FileStep::Remove || step == FileStep::Rename ||
                                         step == FileStep::MakeFile || step == FileStep::Link;
                    return *readOnly && changes ? EROFS : 0;
                });
                std::string error;
                const bool saved = Save(kNew, &error);
                EXPECT_EQ(saved, fault == Fault::ClearingFails) << error;
                Files expected{saved ? kNew.picture : kOld.picture, saved ? kNew.values : kOld.values};
                if (!saved && !hand.oldPicture) expected[0].reset();
                // While nothing can be put back, the old set is read all the same.
                if (fault == Fault::ReadOnlyFromTheCommitOn) {
                    EXPECT_EQ(ReadFiles(), expected);
                }
                WatchFileSteps({});
                hand.make();
                if (hand.file >= 0) expected[static_cast<std::size_t>(hand.file)] = edit;
                EXPECT_EQ(ReadFiles(), expected);
                EXPECT_EQ(ReadFiles(), expected);
                ExpectOnlyTheSetAfterASave();
            }
}

// A save killed in its child process had drawn the very names its parent
// drew next: the parent's next save could take the child's temporary or
// record for its own, and a settling succeed by accident.
TEST_F(SetSave, ASaveKilledInAChildLeavesNamesItsParentNeverDraws) {
    Place(false);
    const std::vector<test::StepSeen> steps = StepsOfANewSave();
    const std::vector<std::size_t> renames = RenamesOver(steps, {picture_, values_});
    ASSERT_FALSE(renames.empty());
    // Killed before its first rename: its new files, the old ones kept aside and its record stand.
    ASSERT_TRUE(test::KilledBeforeStep(renames.front(), [&] { Save(kNew); }));
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(FolderOf(picture_)))
        if (IsTemporaryName(entry.path().filename().string())) left.insert(entry.path().filename().string());
    ASSERT_EQ(left.size(), 5u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(left.count(FreshTemporaryName()), 0u);
        EXPECT_EQ(left.count(FreshSaveRecordName()), 0u);
    }
}

// Where a folder's lock failed (a file system that keeps no locks), the
// reader passed the folder by and took a set half put in place as good.
// There a save may be at work under any record: a reader never acts on one,
// it reads the set as the record has it (the old one, a file already put in
// place read from the old file kept aside) and leaves the record to the
// next save, which settles it all the same or is refused with the reason.
TEST_F(SetSave, AFolderThatCannotBeLockedIsReadAsItsRecordSaysAndSettledBySaves) {
    for (const bool twoFolders : {false, true}) {
        SCOPED_TRACE(twoFolders ? "two folders" : "one folder");
        Place(twoFolders);
        const std::vector<test::StepSeen> steps = StepsOfANewSave();
        const std::vector<std::size_t> renames = RenamesOver(steps, {picture_, values_});
        ASSERT_EQ(renames.size(), 2u);
        // The picture new, the values old, the record beside them.
        ASSERT_TRUE(test::KilledBeforeStep(renames[1], [&] { Save(kNew); }));
        const auto noLocks = [&](bool renamesFail) {
            WatchFileSteps([=, this](FileStep step, const fs::path& path) {
                if (step == FileStep::Lock && (path == FolderOf(picture_) || path == FolderOf(values_))) return ENOLCK;
                return renamesFail && step == FileStep::Rename ? EIO : 0;
            });
        };
        const auto records = [&] { return SaveRecordsIn({FolderOf(picture_), FolderOf(values_)}).size(); };
        const std::size_t cutShort = records();
        ASSERT_EQ(cutShort, twoFolders ? 2u : 1u);
        noLocks(false);
        EXPECT_EQ(Read(), kOld);
        EXPECT_EQ(records(), cutShort);

        std::string error;
        noLocks(true);
        EXPECT_FALSE(Save(kNew, &error));
        EXPECT_NE(error.find(std::generic_category().message(EIO)), std::string::npos) << error;
        EXPECT_EQ(Read(), kOld);
        noLocks(false);
        EXPECT_TRUE(Save(kNew, &error)) << error;
        EXPECT_EQ(records(), 0u);
        EXPECT_EQ(Read(), kNew);
        WatchFileSteps({});
        ExpectOnlyTheSetAfterASave();
    }
}

// A record made by hand, each aimed at files outside its folder were its
// names followed. A count that wrapped in unsigned arithmetic made every
// save into the folder read past the record's fields; names through "..",
// absolute names and names through a folder link removed or moved files
// wherever they were.
TEST_F(SetSave, AHandMadeRecordActsOnNothingAndTheSavesThereGoOn) {
    const fs::path outside = dir_ / "outside";
    const auto mark = [](std::string_view bytes) { return MarkOfPieces(std::span<const std::string_view>(&bytes, 1)); };
    // A file of the folder whose new file is gone: without more, the record
    // would put every other file of it back.
    const SaveRecordEntry decoy{"decoy.mvs", ".mv~1111111111111111", mark("new decoy"), ".mv~2222222222222222.kept",
                                mark("decoy")};
    const auto record = [&](std::vector<SaveRecordEntry> entries) {
        SaveRecord r;
        r.ways = {"."};
        r.entries = std::move(entries);
        r.entries.push_back(decoy);
        return SaveRecordBytes(r);
    };
    const std::string victim = (outside / "victim").native();
    const auto atVictim = [&](std::string target) {
        return record({{std::move(target), ".mv~3333333333333333", mark("precious"), "", {}}});
    };
    std::string notText(4096, '\0');
    for (std::size_t i = 0; i < notText.size(); ++i) notText[i] = static_cast<char>((i * 7919 + 13) % 251);
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a target through \"..\"", atVictim("../outside/victim")},
        {"an absolute target", atVictim(victim)},
        {"a target through a folder link", atVictim("door/victim")},
        {"a target with a \"\\\"", atVictim("..\\outside\\victim")},
        {"a new file through \"..\"", record({{"fresh.mvs", "../outside/victim", mark("precious"), "", {}}})},
        {"an old file kept through \"..\"",
         record({{"placed.mvs", ".mv~3333333333333333", mark("placed"), "../outside/victim", mark("precious")}})},
        {"a name twice", record({{"decoy.mvs", ".mv~3333333333333333", mark("decoy"), "", {}}})},
        // Eight fields after the count: eight times it, wrapped, is eight.
        {"a count that wraps", "morvane save set 3\0" "0\0" "1\0" ".\0" "2305843009213693953\0"s +
                                   "0\0hero.mvs\0.mv~3333333333333333\0" "4\0" "0000000000000000\0\0\0\0"s +
                                   "end\0"s},
        {"an earlier version's count that wraps", "morvane save set\0" "9223372036854775808\0" "end\0"s},
        {"a record of the version before", "morvane save set 2\0" "0\0" "1\0" ".\0" "1\0"s +
                                               "decoy.mvs\0.mv~3333333333333333\0" "4\0" "0000000000000000\0\0\0\0"s +
                                               "end\0"s},
        {"a file in a folder the save has not", record({{"placed.mvs", ".mv~3333333333333333", mark("placed"),
                                                          ".mv~4444444444444444.kept", mark("precious"), 1}})},
        {"an old file kept under its name once in place",
         record({{"placed.mvs", ".mv~3333333333333333", mark("placed"), ".mv~3333333333333333.kept", mark("placed")}})},
        {"a huge record", "morvane save set 3\0"s + std::string(300 * 1024, 'x') + "\0end\0"s},
        {"a truncated record", atVictim("../outside/victim").substr(0, 60)},
        {"not text", notText},
        {"a link", {}},
    };
    const std::string recordName = ".mv~abcdefabcdefabcd.set";
    for (const char* folderName : {"saves", "maps", "tilesets"}) {
        const fs::path folder = dir_ / folderName;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(folderName) + ": " + c.name);
            fs::remove_all(folder);
            fs::remove_all(outside);
            fs::create_directories(folder);
            fs::create_directories(outside);
            ASSERT_TRUE(WriteFileBytes(outside / "victim", "precious"));
            ASSERT_TRUE(WriteFileBytes(folder / "decoy.mvs", "decoy"));
            ASSERT_TRUE(WriteFileBytes(folder / "placed.mvs", "placed"));
            fs::create_directory_symlink(outside, folder / "door");
            if (c.bytes.empty()) {
                ASSERT_TRUE(WriteFileBytes(outside / recordName, atVictim("../outside/victim")));
                fs::create_symlink(outside / recordName, folder / recordName);
            } else {
                std::ofstream(folder / recordName, std::ios::binary) << c.bytes;
            }
            const auto outsideNow = [&] {
                std::map<std::string, std::optional<std::string>> files;
                for (const auto& entry : fs::directory_iterator(outside))
                    files[entry.path().filename().string()] = ReadFileBytes(entry.path());
                return files;
            };
            const auto before = outsideNow();
            const auto recordNow = [&] { return ReadFileBytes(folder / recordName); };
            const std::optional<std::string> recordBefore = recordNow();
            ForgetSaveNotices();

            for (int save = 0; save < 2; ++save) {
                std::string error;
                if (std::string_view(folderName) == "tilesets") {
                    EXPECT_TRUE(WriteFilesTogether({{folder / "forest.bmp", "picture"}, {folder / "forest.mvt", "values"}},
                                                   &error))
                        << error;
                    const SettledFolders settled({folder});
                    EXPECT_EQ(settled.Source(folder / "forest.mvt", nullptr), folder / "forest.mvt");
                    EXPECT_EQ(ReadFileBytes(folder / "forest.mvt"), "values");
                } else {
                    EXPECT_TRUE(WriteFileBytes(folder / "hero.mvs", "hero", &error)) << error;
                    EXPECT_EQ(ReadFileBytes(folder / "hero.mvs"), "hero");
                }
                EXPECT_EQ(outsideNow(), before);
                EXPECT_EQ(recordNow(), recordBefore);
                EXPECT_EQ(ReadFileBytes(folder / "decoy.mvs"), "decoy");
                EXPECT_EQ(ReadFileBytes(folder / "placed.mvs"), "placed");
                // Told once which folder holds it.
                const std::vector<SaveNotice> told = TakeSaveNotices();
                if (save == 0) {
                    ASSERT_EQ(told.size(), 1u);
                    EXPECT_EQ(told[0].kind, SaveNotice::Kind::NotFinished);
                    EXPECT_EQ(told[0].folder, folder);
                } else {
                    EXPECT_TRUE(told.empty());
                }
            }
        }
    }
}

}  // namespace
}  // namespace mv
