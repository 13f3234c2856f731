// A save of several files stopped anywhere: killed before each of its steps
// or in the middle of its bytes, failed at each step, or meeting another
// save of the same files. Read as a set afterwards, the folders hold the
// files of one save, and after the next save nothing else of ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "formats/file_steps.h"
#include "formats/record_line.h"
#include "formats/save_record.h"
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
    }
    void TearDown() override {
        WatchFileSteps({});
        fs::remove_all(dir_);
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
    // The set as a reader takes it: its folders settled and held.
    std::optional<Set> Read() const {
        const SettledFolders settled({FolderOf(picture_), FolderOf(values_)});
        for (const fs::path& file : {picture_, values_}) {
            if (const std::optional<std::string> why = settled.Unsettled(file)) {
                ADD_FAILURE() << *why;
                return std::nullopt;
            }
        }
        const std::optional<std::string> picture = ReadFileBytes(picture_);
        const std::optional<std::string> values = ReadFileBytes(values_);
        if (!picture || !values) return std::nullopt;
        return Set{*picture, *values};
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
    EXPECT_EQ(settled.Unsettled(picture_), std::nullopt);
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

    // A folder that cannot be made durable: the save is not reported done.
    const auto sync = std::find_if(single.begin(), single.end(),
                                   [](const test::StepSeen& s) { return s.step == FileStep::SyncFolder; });
    ASSERT_NE(sync, single.end());
    const test::StepFailed failed(static_cast<std::size_t>(sync - single.begin()), EIO);
    std::string error;
    EXPECT_FALSE(WriteFileBytes(values_, "one file", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace mv
