// Settling a save of two files of 50 MB each that was cut short, beside a
// plain read of the bytes it must read and the marks of those bytes (a read
// that digests each byte, which is what a settling must do with them). Each
// reports, as "read", the bytes the process read per run over the bytes of
// the files it had to read: a settling reads each byte it must at most once
// (1.0), and nothing more.
//  - put back: stopped past its renames, before its commit point: both
//    targets (to see what they hold) and both old files kept aside (to put
//    them back) are read;
//  - before its renames: only the targets are read; the new files and the
//    old ones kept aside go unread;
//  - done: past its commit point, nothing is read.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "formats/file_mark.h"
#include "formats/save_record.h"
#include "formats/settled_saves.h"
#include "formats/temporary_files.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 50u << 20;
const char* const kNames[] = {"forest.bmp", "forest.mvt"};
const char* const kNew[] = {".mv~00000000000000a1", ".mv~00000000000000a2"};
const char* const kKept[] = {".mv~00000000000000b1.kept", ".mv~00000000000000b2.kept"};
constexpr const char* kRecord = ".mv~00000000000000c0.set";

// The bytes the process has read so far.
std::uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

std::string Bytes(char seed) {
    std::string bytes(kFileBytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + i * 131 % 251);
    return bytes;
}

mv::FileMark MarkOf(const std::string& bytes) {
    const std::string_view view(bytes);
    return mv::MarkOfPieces(std::span<const std::string_view>(&view, 1));
}

// The old and new bytes of both files, written once; each run links them
// where the save left them, so no run writes a byte.
class CutShortSave {
public:
    CutShortSave() : root_(fs::temp_directory_path() / ("mv_settling_bench_" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "bytes");
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string old = Bytes(static_cast<char>('a' + i)), fresh = Bytes(static_cast<char>('n' + i));
            std::ofstream(Master(i, false), std::ios::binary) << old;
            std::ofstream(Master(i, true), std::ios::binary) << fresh;
            old_[i] = MarkOf(old);
            new_[i] = MarkOf(fresh);
        }
    }
    ~CutShortSave() { fs::remove_all(root_); }

    fs::path Folder(std::size_t i) const { return root_ / (i == 0 ? "tilesets" : "maps"); }
    fs::path Master(std::size_t i, bool fresh) const {
        return root_ / "bytes" / (std::string(fresh ? "new_" : "old_") + kNames[i]);
    }
    std::vector<fs::path> Folders() const { return {Folder(0), Folder(1)}; }

    enum class Stage { PastTheRenames, BeforeTheRenames, Done };
    // The folders as a save stopped there leaves them.
    void Place(Stage stage) const {
        for (std::size_t i = 0; i < 2; ++i) {
            fs::remove_all(Folder(i));
            fs::create_directories(Folder(i));
        }
        std::vector<mv::SaveRecordEntry> entries;
        for (std::size_t i = 0; i < 2; ++i) {
            const bool renamed = stage != Stage::BeforeTheRenames;
            fs::create_hard_link(Master(i, renamed), Folder(i) / kNames[i]);
            // Past its commit point, the old files kept aside have their plain names.
            fs::create_hard_link(Master(i, false),
                                 Folder(i) / (stage == Stage::Done ? mv::KeptNameOnceInPlace(kKept[i]) : kKept[i]));
            if (!renamed) fs::create_hard_link(Master(i, true), Folder(i) / kNew[i]);
            entries.push_back({kNames[i], kNew[i], new_[i], kKept[i], old_[i], i});
        }
        for (std::size_t i = 0; i < 2; ++i) {
            if (stage == Stage::Done && i == 0) continue;  // its copy went at the commit point
            mv::SaveRecord record;
            record.copy = i;
            for (const fs::path& other : Folders()) record.ways.push_back(mv::FolderWay(Folder(i), other));
            record.entries = entries;
            std::ofstream(Folder(i) / kRecord, std::ios::binary) << mv::SaveRecordBytes(record);
        }
    }

private:
    fs::path root_;
    mv::FileMark old_[2], new_[2];
};

const CutShortSave& Save() {
    static const CutShortSave save;
    return save;
}

void Settle(benchmark::State& state, CutShortSave::Stage stage, std::size_t filesToRead) {
    const CutShortSave& save = Save();
    std::uint64_t read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        save.Place(stage);
        const std::uint64_t before = BytesReadSoFar();
        state.ResumeTiming();
        { const mv::SettledFolders settled(save.Folders()); }
        state.PauseTiming();
        read += BytesReadSoFar() - before;
        state.ResumeTiming();
    }
    const double mustRead = static_cast<double>(filesToRead * kFileBytes);
    state.counters["read"] = filesToRead == 0 ? static_cast<double>(read) / static_cast<double>(state.iterations())
                                              : static_cast<double>(read) / static_cast<double>(state.iterations()) / mustRead;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * filesToRead * kFileBytes));
}

// Reads the files through, as plainly as the system allows.
std::uint64_t ReadThrough(const std::vector<fs::path>& files) {
    std::vector<char> buffer(1 << 16);
    std::uint64_t total = 0;
    for (const fs::path& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += static_cast<std::uint64_t>(n);
        if (fd >= 0) ::close(fd);
    }
    return total;
}

void PlainRead(benchmark::State& state, std::vector<fs::path> files) {
    const std::uint64_t before = BytesReadSoFar();
    for (auto _ : state) benchmark::DoNotOptimize(ReadThrough(files));
    const double mustRead = static_cast<double>(files.size() * kFileBytes);
    state.counters["read"] = static_cast<double>(BytesReadSoFar() - before) / static_cast<double>(state.iterations()) / mustRead;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.size() * kFileBytes));
}

void MarkOnly(benchmark::State& state, std::vector<fs::path> files) {
    const std::uint64_t before = BytesReadSoFar();
    for (auto _ : state)
        for (const fs::path& file : files) benchmark::DoNotOptimize(mv::FindFile(file));
    const double mustRead = static_cast<double>(files.size() * kFileBytes);
    state.counters["read"] = static_cast<double>(BytesReadSoFar() - before) / static_cast<double>(state.iterations()) / mustRead;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.size() * kFileBytes));
}

std::vector<fs::path> TargetsAndOldFiles() {
    const CutShortSave& save = Save();
    return {save.Master(0, true), save.Master(1, true), save.Master(0, false), save.Master(1, false)};
}
std::vector<fs::path> Targets() {
    const CutShortSave& save = Save();
    return {save.Master(0, false), save.Master(1, false)};
}

void BM_SettlePutBack(benchmark::State& state) { Settle(state, CutShortSave::Stage::PastTheRenames, 4); }
void BM_PlainReadOfTheTargetsAndTheOldFiles(benchmark::State& state) { PlainRead(state, TargetsAndOldFiles()); }
void BM_MarksOfTheTargetsAndTheOldFiles(benchmark::State& state) { MarkOnly(state, TargetsAndOldFiles()); }
void BM_SettleBeforeTheRenames(benchmark::State& state) { Settle(state, CutShortSave::Stage::BeforeTheRenames, 2); }
void BM_PlainReadOfTheTargets(benchmark::State& state) { PlainRead(state, Targets()); }
void BM_MarksOfTheTargets(benchmark::State& state) { MarkOnly(state, Targets()); }
// "read": the bytes read per run, in all (a record's few hundred).
void BM_SettleDone(benchmark::State& state) { Settle(state, CutShortSave::Stage::Done, 0); }

BENCHMARK(BM_SettlePutBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOfTheTargetsAndTheOldFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarksOfTheTargetsAndTheOldFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettleBeforeTheRenames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOfTheTargets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarksOfTheTargets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettleDone)->Unit(benchmark::kMillisecond);

}  // namespace
