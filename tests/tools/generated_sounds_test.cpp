// The generated tunes and sound effects: well-formed files of the lengths
// the game expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formats/record_line.h"
#include "tests/tools/generated_folder.h"
#include "tools/assetgen/sound_effects.h"
#include "tools/assetgen/tunes.h"

namespace mv::assetgen {
namespace {

using testing::Generated;

// Most significant byte first: the bytes 01 E0 with n = 2 give 480.
uint32_t BigEndian(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Least significant byte first: the bytes 2C 01 with n = 2 give 300.
uint32_t LittleEndian(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST(GeneratedSounds, TunesLastTwentyToSixtySecondsAndAreWellFormedMidi) {
    const char* named[] = {"\\sfx\\intro.mid",   "\\sfx\\intro1.mid",  "\\sfx\\intro2.mid", "\\sfx\\battle1.mid",
                           "\\sfx\\battle2.mid", "\\sfx\\battle3.mid", "\\sfx\\default.mid"};
    for (const char* path : named) EXPECT_TRUE(std::filesystem::exists(Generated().File(path))) << path;

    for (const TuneSpec& tune : Tunes()) {
        SCOPED_TRACE(tune.path);
        auto seconds = TuneSeconds(tune);
        ASSERT_TRUE(seconds.has_value()) << "melody does not fill its bars";
        EXPECT_GE(*seconds, 20.0);
        EXPECT_LE(*seconds, 60.0);

        auto bytes = ReadFileBytes(Generated().File(tune.path));
        ASSERT_TRUE(bytes.has_value());
        ASSERT_EQ(bytes->substr(0, 4), "MThd");
        // The MIDI header is "MThd", a 4-byte length, format, track count at offset 10 and
        // division, 14 bytes in all, so the track chunks start at 14.
        uint32_t tracks = BigEndian(*bytes, 10, 2);
        size_t at = 14, seen = 0;
        // Walks the chunks, each an 8-byte "MTrk" header with a big-endian length followed by that
        // many bytes.
        while (at + 8 <= bytes->size()) {
            ASSERT_EQ(bytes->substr(at, 4), "MTrk");
            uint32_t length = BigEndian(*bytes, at + 4, 4);
            ASSERT_LE(at + 8 + length, bytes->size());
            // Every track must end with the end-of-track meta event FF 2F 00.
            EXPECT_EQ(bytes->substr(at + 8 + length - 3, 3), std::string("\xFF\x2F\x00", 3));  // end of track
            at += 8 + length;
            ++seen;
        }
        // No bytes may trail the last track, and the chunk count must match the header.
        EXPECT_EQ(at, bytes->size());
        EXPECT_EQ(seen, tracks);
    }
}

TEST(GeneratedSounds, TuneWithBadMelodyIsRefused) {
    TuneSpec tune = Tunes().front();
    // Each melody is malformed, and both TuneSeconds and TuneBytes must refuse it.
    for (const char* melody : {"C4-8 C4", "H4-8", "C4-7", "C4-0 C4-8", "C9-8"}) {
        tune.melody = melody;
        // A single "C" chord leaves the melody alone to decide the outcome.
        tune.chords = "C";
        EXPECT_FALSE(TuneSeconds(tune).has_value()) << melody;
        EXPECT_FALSE(TuneBytes(tune).has_value()) << melody;
    }
}

TEST(GeneratedSounds, EffectsArePcmWavesShorterThanASecond) {
    const char* named[] = {"sword.wav", "bow.wav",  "punch.wav", "damage.wav", "heal.wav", "flee.wav",
                           "message.wav", "shop.wav", "click.wav", "place.wav", "undo.wav"};
    for (const char* name : named) {
        SCOPED_TRACE(name);
        auto bytes = ReadFileBytes(Generated().File(std::string("\\sfx\\") + name));
        ASSERT_TRUE(bytes.has_value());
        // 44 bytes is the plain WAV header: 12 for RIFF, 24 for the fmt chunk and 8 for the data
        // chunk header.
        ASSERT_GE(bytes->size(), 44u);
        EXPECT_EQ(bytes->substr(0, 4), "RIFF");
        EXPECT_EQ(bytes->substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(LittleEndian(*bytes, 20, 2), 1u);   // PCM
        EXPECT_EQ(LittleEndian(*bytes, 34, 2), 16u);  // bits per sample
        uint32_t byteRate = LittleEndian(*bytes, 28, 4);
        uint32_t dataBytes = LittleEndian(*bytes, 40, 4);
        // The file must be exactly that header plus the data, with no other chunks.
        EXPECT_EQ(dataBytes + 44, bytes->size());
        EXPECT_GT(dataBytes, 0u);
        // byteRate is the number of bytes per second, so fewer data bytes than that means under
        // one second.
        EXPECT_LT(dataBytes, byteRate);  // under one second
    }
}

}  // namespace
}  // namespace mv::assetgen
