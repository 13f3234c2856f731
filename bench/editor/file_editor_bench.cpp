// The file editor's Load File and Save File of a map of 200 x 200 and of
// 500 x 500 cells (its tile item one line of megabytes), through the level
// editor's own handlers and the box on screen, beside the plain copy of the
// same file's bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QPlainTextEdit>

#include "editor/map/level_maker.h"
#include "editor/objects/object_tools.h"
#include "formats/map_file.h"
#include "formats/record_line.h"
#include "platform/system/program_folder.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

namespace fs = std::filesystem;

fs::path MapOfSide(int side) {
    const fs::path folder = fs::temp_directory_path() / "mv_bench_file_editor";
    fs::create_directories(folder / "maps");
    mv::platform::SetProgramFolderForTests(folder);
    const fs::path file = folder / "maps" / ("side" + std::to_string(side) + ".mvm");
    mv::MapFile map = mv::MapFile::NewLevel(side, side);
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x) {
            map.tiles[map.cellIndex(x, y)] = std::to_string(24 * (x % 50)) + "|" + std::to_string(24 * (y % 50));
            map.passability[map.cellIndex(x, y)] = x % 7 ? "1" : "2";
        }
    map.start = "1|1";
    if (!mv::WriteMapFile(file, map)) std::abort();
    return file;
}

struct FileEditorOn {
    mv::platform::ScriptedDialogs dialogs;
    std::unique_ptr<mv::LevelMaker> maker;
    fs::path file;
    explicit FileEditorOn(int side) : file(MapOfSide(side)) {
        mv::platform::SetDialogs(&dialogs);
        maker = std::make_unique<mv::LevelMaker>();
        maker->EndProgram = [] {};
        maker->show();
        maker->mnuToolFile_Click();
    }
    ~FileEditorOn() {
        maker.reset();
        mv::platform::SetDialogs(nullptr);
    }
    // Load File, and the box laid out as the screen shows it.
    void Load() {
        dialogs.AnswerOpen(file.string());
        maker->cmdloadcont_Click();
        QApplication::processEvents();
    }
};

void BM_FileEditorLoad(benchmark::State& st) {
    FileEditorOn e(static_cast<int>(st.range(0)));
    for (auto _ : st) e.Load();
    if (e.maker->tools.txtfilecontents->document()->isEmpty()) st.SkipWithError("nothing loaded");
    st.SetBytesProcessed(static_cast<int64_t>(fs::file_size(e.file) * st.iterations()));
}
BENCHMARK(BM_FileEditorLoad)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_FileEditorSave(benchmark::State& st) {
    FileEditorOn e(static_cast<int>(st.range(0)));
    e.Load();
    for (auto _ : st) e.maker->cmdsavcont_Click();
    if (!mv::ReadRecordFile(e.file, 17)) st.SkipWithError("the saved map does not read back");
    st.SetBytesProcessed(static_cast<int64_t>(fs::file_size(e.file) * st.iterations()));
}
BENCHMARK(BM_FileEditorSave)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

// The floor: the same file's bytes copied once.
void BM_PlainCopyOfTheMapFile(benchmark::State& st) {
    const fs::path file = MapOfSide(static_cast<int>(st.range(0)));
    const std::string bytes = *mv::ReadFileBytes(file);
    for (auto _ : st) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(bytes.size() * st.iterations()));
}
BENCHMARK(BM_PlainCopyOfTheMapFile)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
