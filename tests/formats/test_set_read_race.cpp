// A set of files read where no lock can be taken (a file system that keeps
// none), while another program saves it again and again.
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

namespace mv {
namespace {

namespace fs = std::filesystem;

using Set = std::pair<std::string, std::string>;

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
    WatchFileSteps([](FileStep step, const fs::path&) { return step == FileStep::Lock ? ENOLCK : 0; });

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
        std::optional<Set> read;
        const bool confirmed = ReadAsOneSave({folder}, [&](const SettledFolders& settled) {
            read.reset();
            const std::optional<fs::path> from = settled.Source(picture, nullptr);
            const std::optional<fs::path> alsoFrom = settled.Source(values, nullptr);
            if (!from || !alsoFrom) return;
            std::optional<std::string> p = ReadFileBytes(*from), v = ReadFileBytes(*alsoFrom);
            if (p && v) read = Set{std::move(*p), std::move(*v)};
        });
        // A save was at work at some time during the read.
        if (before % 2 == 1 || saves != before) ++races;
        ASSERT_TRUE(confirmed);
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

}  // namespace
}  // namespace mv
