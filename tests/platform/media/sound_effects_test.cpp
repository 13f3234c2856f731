#include "platform/media/sound_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/sound_effect_cache.h"

#include "platform/system/clock.h"
#include "tests/platform/system/scratch_folder.h"

namespace mv::platform {
namespace {

TEST(PlayWav, MissingOrUnplayableFilesAreNotFailures) {
    UseVirtualClock();
    test::ScratchFolder folder;
    const auto notWav = folder.Write("sfx/click.wav", "not a wave file");
    for (const auto& file : {folder.Path() / "sfx" / "missing.wav", notWav}) {
        EXPECT_TRUE(PlayWav(file).ok) << file;
    }
}

// Every play once read the whole file anew, however large (a 100 MB effect
// played five times took 560 MB).
TEST(SoundEffectCache, EachFileIsReadOnceAndOversizedOnesNotAtAll) {
    test::ScratchFolder folder;
    const auto click = folder.Write("sfx/click.wav", "RIFF click");
    const auto noise = folder.Write("sfx/noise.wav", "not a sound");
    const auto huge = folder.Write("sfx/huge.wav");
    std::filesystem::resize_file(huge, kLargestSoundEffectFile + 1);
    std::vector<std::string> decoded;
    int released = 0;
    {
        SoundEffectCache cache(
            [&](std::string_view bytes) -> void* {
                decoded.emplace_back(bytes);
                return bytes.starts_with("RIFF") ? &decoded : nullptr;
            },
            [&](void*) { ++released; });
        for (int play = 0; play < 5; ++play) {
            EXPECT_EQ(cache.Get(click), &decoded);
            EXPECT_EQ(cache.Get(noise), nullptr);
            EXPECT_EQ(cache.Get(huge), nullptr);
            EXPECT_EQ(cache.Get(folder.Path() / "sfx" / "missing.wav"), nullptr);
        }
        EXPECT_EQ(cache.FilesRead(), 2);
        EXPECT_EQ(decoded, (std::vector<std::string>{"RIFF click", "not a sound"}));

        // A missing effect that turns up later is played.
        folder.Write("sfx/late.wav", "RIFF late");
        EXPECT_EQ(cache.Get(folder.Path() / "sfx" / "late.wav"), &decoded);
    }
    EXPECT_EQ(released, 2);  // what was decoded is freed with the cache
}

}  // namespace
}  // namespace mv::platform
