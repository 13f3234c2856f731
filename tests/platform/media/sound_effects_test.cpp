#include "platform/media/sound_effects.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// A WAV file: its format chunk, then a data chunk holding `sound`.
std::string Wav(const std::string& sound) {
    auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
    };
    const std::string format("\x01\x00\x01\x00\x22\x56\x00\x00\x44\xAC\x00\x00\x02\x00\x10\x00", 16);
    const std::string body = "WAVE" + std::string("fmt ") + le32(16) + format + "data" + le32(sound.size()) + sound;
    return "RIFF" + le32(body.size()) + body;
}

// Every play once read the whole file anew, however large (a 100 MB effect
// played five times took 560 MB).
TEST(SoundEffectCache, EachFileIsReadOnceAndOversizedOnesNotAtAll) {
    test::ScratchFolder folder;
    const auto click = folder.Write("sfx/click.wav", Wav("click"));
    const auto noise = folder.Write("sfx/noise.wav", "not a sound");
    // A 60-byte file whose sound claims nearly 4 GB was once decoded anyway.
    std::string claimsHuge = Wav("");
    claimsHuge.replace(claimsHuge.size() - 4, 4, std::string("\x10\x00\x00\xE8", 4));
    const auto damaged = folder.Write("sfx/damaged.wav", claimsHuge + std::string(16, '\0'));
    const auto huge = folder.Write("sfx/huge.wav");
    std::filesystem::resize_file(huge, kLargestSoundEffectFile + 1);
    std::vector<std::string> decoded;
    int released = 0;
    {
        SoundEffectCache cache(
            [&](std::string_view bytes) -> void* {
                decoded.emplace_back(bytes);
                return bytes.ends_with("click") || bytes.ends_with("late") ? &decoded : nullptr;
            },
            [&](void*) { ++released; });
        for (int play = 0; play < 5; ++play) {
            EXPECT_EQ(cache.Get(click), &decoded);
            EXPECT_EQ(cache.Get(noise), nullptr);
            EXPECT_EQ(cache.Get(huge), nullptr);
            EXPECT_EQ(cache.Get(damaged), nullptr);
            EXPECT_EQ(cache.Get(folder.Path() / "sfx" / "missing.wav"), nullptr);
        }
        EXPECT_EQ(cache.FilesRead(), 3);
        EXPECT_EQ(decoded, std::vector<std::string>{Wav("click")});  // only whole WAV files are decoded

        // A missing effect that turns up later is played.
        folder.Write("sfx/late.wav", Wav("late"));
        EXPECT_EQ(cache.Get(folder.Path() / "sfx" / "late.wav"), &decoded);
    }
    EXPECT_EQ(released, 2);  // what was decoded is freed with the cache
}

}  // namespace
}  // namespace mv::platform
