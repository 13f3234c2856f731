// Loading a file that is no bitmap: a video of half a gigabyte named
// "video.bmp" (here a sparse file, which costs no disk) is refused from its
// first bytes, beside loading a 1200 x 1200 tileset picture. The target: the
// refusal within a second, whatever the size of the file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    const fs::path folder = fs::temp_directory_path() / "mv_bench_bitmap_load";
    fs::create_directories(folder);
    return folder;
}

void BM_RefuseAHalfGigabyteVideoNamedAsABitmap(benchmark::State& state) {
    const fs::path video = Folder() / "video.bmp";
    std::ofstream(video, std::ios::binary) << "RIFF";
    fs::resize_file(video, std::uintmax_t{512} << 20);
    for (auto _ : state) {
        std::string error;
        if (mv::platform::LoadBitmap(video, &error)) state.SkipWithError("the video loaded as a picture");
    }
    fs::remove(video);
}
BENCHMARK(BM_RefuseAHalfGigabyteVideoNamedAsABitmap)->Unit(benchmark::kMillisecond);

// The floor: a picture of the size of a tileset, loaded whole.
void BM_LoadATilesetPicture(benchmark::State& state) {
    const fs::path picture = Folder() / "tileset.bmp";
    if (!mv::platform::SaveBitmap(mv::platform::NewPicture(1200, 1200), picture))
        state.SkipWithError("the picture could not be written");
    for (auto _ : state) benchmark::DoNotOptimize(mv::platform::LoadBitmap(picture));
    fs::remove(picture);
}
BENCHMARK(BM_LoadATilesetPicture)->Unit(benchmark::kMillisecond);

}  // namespace
