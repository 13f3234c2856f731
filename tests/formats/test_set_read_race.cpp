// A set of files read where no lock can be taken (a file system that keeps
// none), while another program saves it again and again, or puts back a
// save cut short.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>

#include "formats/file_steps.h"
#include "formats/record_line.h"
#include "formats/save_notices.h"
#include "formats/settled_saves.h"
#include "tests/support/file_step_faults.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

using Set = std::pair<std::string, std::string>;

// Every lock fails, as on a file system that keeps none.
int NoLocks(FileStep step, const fs::path&) { return step == FileStep::Lock ? ENOLCK : 0; }

// The set read as a reader without locks reads it; nothing when a file
// could not be had, or the read was never confirmed.
std::optional<Set> ReadTheSet(const std::vector<fs::path>& folders, const fs::path& picture, const fs::path& values) {
    std::optional<Set> read;
    const bool confirmed = ReadAsOneSave(folders, [&](const SettledFolders& settled) {
        read.reset();
        const std::optional<fs::path> from = settled.Source(picture, nullptr);
        const std::optional<fs::path> alsoFrom = settled.Source(values, nullptr);
        if (!from || !alsoFrom) return;
        std::optional<std::string> p = ReadFileBytes(*from), v = ReadFileBytes(*alsoFrom);
        if (p && v) read = Set{std::move(*p), std::move(*v)};
    });
    if (!confirmed) return std::nullopt;
    return read;
}

// A folder in memory where there is one: the race is run thousands of times.
fs::path RaceRoot() {
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path();
    return base / ("mv_set_race_" + std::to_string(::getpid()));
}

// The reader took the old picture with the new values about once in 3,000
// races: it read one file, the save put both in place, and it read the
// other. A save alternates two sets of a picture and its values, each
// locking nothing, while a reader reads the set until thousands of its
// reads have met a save at work: every read is one save's set.
TEST(SetReadRace, AReadWithoutLocksRacingASaveIsOneSavesSet) {
    const fs::path folder = RaceRoot() / "tilesets";
    fs::remove_all(RaceRoot());
    fs::create_directories(folder);
    const fs::path picture = folder / "forest.bmp", values = folder / "forest.mvt";
    const Set first{"the first picture", "the first values"};
    const Set second{"the second picture, a little longer", "the second values, a little longer"};
    const auto save = [&](const Set& set) {
        return WriteFilesTogether({{picture, set.first}, {values, set.second}});
    };
    ASSERT_TRUE(save(first));
    WatchFileSteps(NoLocks);

    std::atomic<bool> stop{false};
    std::atomic<long> saves{0};  // twice the saves begun, plus one while one is at work
    std::thread saver([&] {
        for (int i = 1; !stop; ++i) {
            ++saves;
            EXPECT_TRUE(save(i % 2 == 0 ? first : second));
            ++saves;
        }
    });
    constexpr int kRaces = 4000;
    int races = 0, reads = 0;
    for (; races < kRaces && reads < 50 * kRaces; ++reads) {
        const long before = saves;
        const std::optional<Set> read = ReadTheSet({folder}, picture, values);
        // A save was at work at some time during the read.
        if (before % 2 == 1 || saves != before) ++races;
        ASSERT_TRUE(read);
        ASSERT_TRUE(*read == first || *read == second) << read->first << " / " << read->second;
    }
    stop = true;
    saver.join();
    WatchFileSteps({});
    EXPECT_EQ(races, kRaces);
    fs::remove_all(RaceRoot());
    ForgetSaveNotices();
}

// A save killed past its renames, before its commit; another program's
// settling puts it back and is killed before the values. A reader that
// cannot lock took the old picture with the new values in 2 races of 30,
// where its judgement read the picture before the put-back and looked for
// the old picture kept aside after it. Each race reads the set while the
// other program puts it back, in one folder and in two by turns: every
// read is the old set. (The moment itself is met every time in the
// settling table.)
TEST(SetReadRace, AReadWithoutLocksRacingAPutBackCutShortIsTheOldSet) {
    constexpr std::size_t kPictureBytes = 64 * 1024;
    // A picture of some size: a judgement reads it for a while before it
    // looks for the old picture kept aside, as a reader of a real one does.
    const Set old{std::string(kPictureBytes, 'o'), "the old values"};
    const Set saved{std::string(kPictureBytes, 'n'), "the new values, a little longer"};
    struct Race {
        std::vector<fs::path> folders;
        fs::path picture, values;
    };
    const fs::path root = RaceRoot();
    const auto raceOf = [root](int race) {
        const fs::path pictures = root / "tilesets", maps = race % 2 == 1 ? root / "maps" : pictures;
        return Race{{pictures, maps}, pictures / "forest.bmp", maps / "forest.mvt"};
    };
    // Its settling holds its locks, and stops where a kill before the
    // values' put-back stops it.
    test::OtherProgram other([&](int race) {
        const Race at = raceOf(race);
        const test::StepsFailedWhere stopped(test::StoppedFromStepWhere(
            [&](FileStep step, const fs::path& path) { return step == FileStep::Rename && path == at.values; }));
        const SettledFolders settled(at.folders);
    });
    constexpr int kRaces = 200, kMostReads = 100000;
    int raced = 0;  // races in which a read began while the other program was at work
    for (int race = 0; race < kRaces; ++race) {
        const Race at = raceOf(race);
        fs::remove_all(root);
        for (const fs::path& folder : at.folders) fs::create_directories(folder);
        const auto save = [&](const Set& set) {
            return WriteFilesTogether({{at.picture, set.first}, {at.values, set.second}});
        };
        ASSERT_TRUE(save(old));
        {
            // Stopped at its commit point (its first removal of a copy of its
            // record), as a kill there leaves the disk.
            const test::StepsFailedWhere stopped(test::StoppedFromStepWhere(
                [](FileStep step, const fs::path& path) { return step == FileStep::Remove && path.extension() == ".set"; }));
            ASSERT_FALSE(save(saved));
        }
        WatchFileSteps(NoLocks);
        other.Start(race);
        bool finished = false;
        for (int n = 0; !finished && n < kMostReads; ++n) {
            finished = other.Finished();
            if (n == 0 && !finished) ++raced;
            const std::optional<Set> read = ReadTheSet(at.folders, at.picture, at.values);
            ASSERT_TRUE(read);
            ASSERT_EQ(*read, old) << "race " << race << ": the picture " << (read->first == old.first ? "old" : "new")
                                  << ", the values " << read->second;
        }
        WatchFileSteps({});
        ASSERT_TRUE(finished);
        ASSERT_TRUE(other.Running());
        // The picture is back, the values are not.
        EXPECT_EQ(ReadFileBytes(at.picture), old.first);
        EXPECT_EQ(ReadFileBytes(at.values), saved.second);
    }
    EXPECT_GE(raced, kRaces / 10);
    fs::remove_all(root);
    ForgetSaveNotices();
}

}  // namespace
}  // namespace mv
