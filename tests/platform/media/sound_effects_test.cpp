#include "platform/media/sound_effects.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace mv::platform
