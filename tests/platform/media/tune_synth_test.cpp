#include "platform/media/tune_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/midi_length.h"
#include "tests/platform/media/midi_bytes.h"
#include "tests/platform/system/scratch_folder.h"

namespace mv::platform {
namespace {

constexpr int kRate = 44100;
const std::string kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Two seconds of nothing.
std::string TwoSilentSeconds() { return test::MidiFile(0, 96, {test::Tempo(0, 1000000) + test::EndOfTrack(192)}); }

// What the audio thread gets from the synthesizer, block after block, and
// when the tune's end is reported.
class Listener {
public:
    explicit Listener(int channels) : channels_(channels) {
        synth_ = std::make_unique<TuneSynth>(kRate, channels, std::vector<std::string>{kSoundFont},
                                             [this](std::uint64_t tune) {
                                                 ends_.push_back(frames_);
                                                 endedTunes_.push_back(tune);
                                             });
    }

    TuneSynth& Synth() { return *synth_; }
    // Starts `tune` for the length read from its file, as the device does.
    bool Start(const std::string& tune, std::uint64_t number = 1) {
        return synth_->Start(tune, MidiLengthMs(tune).value_or(0), number);
    }
    // Frames rendered when each end was reported, and the tune's number.
    const std::vector<std::int64_t>& Ends() const { return ends_; }
    const std::vector<std::uint64_t>& EndedTunes() const { return endedTunes_; }
    std::int64_t Frames() const { return frames_; }

    // Renders `ms` of sound in blocks of 1024 frames; the loudest sample.
    int Listen(int ms) {
        int loudest = 0;
        std::vector<std::int16_t> block(1024 * channels_, 1);
        for (std::int64_t left = std::int64_t{kRate} * ms / 1000; left > 0; left -= 1024) {
            frames_ += 1024;  // an end reported in a block is reported at its end
            synth_->Render(block.data(), 1024);
            for (std::int16_t sample : block) loudest = std::max(loudest, std::abs(int{sample}));
            last_ = block;
        }
        return loudest;
    }
    // Renders until the next end is reported (at most a minute); the frames
    // rendered from `since` to it.
    std::int64_t ListenToTheEnd(std::int64_t since) {
        const std::size_t before = ends_.size();
        for (int ms = 0; ends_.size() == before && ms < 60000; ms += 100) Listen(100);
        return ends_.size() == before ? -1 : ends_.back() - since;
    }
    // The last block rendered.
    const std::vector<std::int16_t>& Last() const { return last_; }

private:
    int channels_;
    std::unique_ptr<TuneSynth> synth_;
    std::vector<std::int64_t> ends_;
    std::vector<std::uint64_t> endedTunes_;
    std::int64_t frames_ = 0;
    std::vector<std::int16_t> last_;
};

constexpr std::int64_t kBlock = 1024;
constexpr std::int64_t kSecond = kRate;

class TuneSynthTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kSoundFont)) GTEST_SKIP() << "no sound font at " << kSoundFont;
    }

    // Frames from the start of `tune` to its reported end, played through.
    std::int64_t PlayedThrough(const std::string& tune) {
        Listener ear(2);
        if (!ear.Start(tune)) return -1;
        return ear.ListenToTheEnd(0);
    }
};

TEST_F(TuneSynthTest, ATuneSoundsAndItsEndIsReportedOnce) {
    Listener ear(2);
    ASSERT_TRUE(ear.Synth().Loaded());
    ASSERT_TRUE(ear.Start(test::TwoSecondTune()));
    EXPECT_GT(ear.Listen(1000), 1000);  // the note sounds
    EXPECT_TRUE(ear.Ends().empty());
    // Reported once, not before the tune's two seconds are over.
    const std::int64_t end = ear.ListenToTheEnd(0);
    EXPECT_GE(end, 2 * kSecond);
    ear.Listen(3000);  // what rang on after the last note fades
    EXPECT_EQ(ear.Listen(2000), 0);  // then silence, and no second report
    EXPECT_EQ(ear.Ends().size(), 1u);

    // Started again, it plays again from its beginning.
    ASSERT_TRUE(ear.Start(test::TwoSecondTune()));
    EXPECT_NEAR(ear.ListenToTheEnd(ear.Frames()), end, kBlock);
    EXPECT_EQ(ear.Ends().size(), 2u);
}

// The end is reported in the block in which the tune's length is over, under
// the number it was started with: the synthesizer's own player says it is
// done seconds later (a loop would wait for it).
TEST_F(TuneSynthTest, TheEndIsReportedInTheBlockWhereTheLengthIsOver) {
    const struct {
        std::string tune;
        std::int64_t lengthMs;
    } cases[] = {
        {TwoSilentSeconds(), 2000},
        {test::TwoSecondTune(), 2000},
        {test::MidiFile(0, 96, {test::EndOfTrack()}), 0},  // from the first block
        {test::TwoSecondTune(), 700},                      // the length given counts, not the events
    };
    std::uint64_t number = 40;
    for (const auto& c : cases) {
        Listener ear(2);
        ASSERT_TRUE(ear.Synth().Start(c.tune, c.lengthMs, ++number));
        const std::int64_t due = c.lengthMs * kSecond / 1000;
        const std::int64_t end = ear.ListenToTheEnd(0);
        EXPECT_GE(end, due) << c.lengthMs;
        EXPECT_LE(end, due + kBlock) << c.lengthMs;
        EXPECT_EQ(ear.EndedTunes(), std::vector<std::uint64_t>{number}) << c.lengthMs;
    }
}

TEST_F(TuneSynthTest, APausedTuneStandsStillUntilItResumes) {
    const std::int64_t through = PlayedThrough(TwoSilentSeconds());
    ASSERT_GE(through, 2 * kSecond);

    Listener ear(2);
    ASSERT_TRUE(ear.Start(TwoSilentSeconds()));
    ear.Listen(1000);
    ear.Synth().Pause();
    ear.Listen(10000);
    EXPECT_TRUE(ear.Ends().empty());
    ear.Synth().Resume();
    EXPECT_NEAR(ear.ListenToTheEnd(0), through + 10 * kSecond, 2 * kBlock);

    // A paused note is silent, and sounds on where it was on resuming.
    ASSERT_TRUE(ear.Start(test::TwoSecondTune()));
    EXPECT_GT(ear.Listen(200), 1000);
    ear.Synth().Pause();
    EXPECT_EQ(ear.Listen(200), 0);
    ear.Synth().Resume();
    EXPECT_GT(ear.Listen(200), 1000);
}

TEST_F(TuneSynthTest, ATuneReplacedOrHaltedNeverReportsItsEnd) {
    const std::int64_t through = PlayedThrough(TwoSilentSeconds());
    Listener ear(2);
    ASSERT_TRUE(ear.Start(test::TwoSecondTune()));
    const int note = ear.Listen(1000);
    ASSERT_TRUE(ear.Start(TwoSilentSeconds()));
    const std::int64_t replaced = ear.Frames();
    EXPECT_LT(ear.Listen(100), note / 50);  // the note of before is cut (its echo fades)
    EXPECT_NEAR(ear.ListenToTheEnd(replaced), through, kBlock);
    EXPECT_EQ(ear.Ends().size(), 1u);

    ASSERT_TRUE(ear.Start(test::TwoSecondTune()));
    EXPECT_GT(ear.Listen(500), 1000);
    ear.Synth().Halt();
    EXPECT_EQ(ear.Listen(20000), 0);
    ear.Synth().Resume();  // nothing to resume
    EXPECT_EQ(ear.Listen(100), 0);
    EXPECT_EQ(ear.Ends().size(), 1u);
}

// An event may change the tune over and over before the audio thread next
// asks for sound; the synthesizer once queued every start's reset until then,
// and overflowed its queue.
TEST_F(TuneSynthTest, ManyStartsBetweenTwoBlocksAreAllCarriedOut) {
    Listener ear(2);
    ASSERT_TRUE(ear.Start(test::TwoSecondTune()));
    ear.Listen(500);
    ::testing::internal::CaptureStderr();
    for (int start = 0; start < 10000; ++start) ASSERT_TRUE(ear.Start(test::TwoSecondTune()));
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings, "");
    EXPECT_GT(ear.Listen(500), 1000);
}

// A tune wrapped in a RIFF "RMID" file sounds as the tune it holds: its
// player takes only the tune itself.
TEST_F(TuneSynthTest, ATuneWrappedInARiffFileSounds) {
    Listener ear(2);
    ASSERT_TRUE(ear.Start(test::RiffWrapped(test::TwoSecondTune())));
    EXPECT_GT(ear.Listen(1000), 1000);
    const std::int64_t end = ear.ListenToTheEnd(0);
    EXPECT_GE(end, 2 * kSecond);
    EXPECT_LE(end, 2 * kSecond + kBlock);
}

// Its player would take a tune timed in SMPTE frames and sound nothing: it is
// refused, and the tune of before is gone too.
TEST_F(TuneSynthTest, ATuneTimedInSmpteFramesIsRefused) {
    Listener ear(2);
    ASSERT_TRUE(ear.Start(test::TwoSecondTune()));
    EXPECT_GT(ear.Listen(200), 1000);
    EXPECT_FALSE(ear.Start(test::SmpteTimedTune()));
    ear.Listen(3000);  // what rang fades
    EXPECT_EQ(ear.Listen(1000), 0);
    EXPECT_TRUE(ear.Ends().empty());
}

// The device may open with one channel or with more than two.
TEST_F(TuneSynthTest, EveryChannelLayoutGetsTheTune) {
    for (int channels : {1, 4}) {
        Listener ear(channels);
        ASSERT_TRUE(ear.Start(test::TwoSecondTune()));
        ear.Listen(500);
        const auto& block = ear.Last();
        ASSERT_EQ(block.size(), 1024u * channels);
        std::vector<bool> sounds(channels, false);
        for (std::size_t i = 0; i < block.size(); ++i) sounds[i % channels] = sounds[i % channels] || block[i] != 0;
        EXPECT_TRUE(sounds[0]) << channels;
        if (channels == 4) EXPECT_EQ(sounds, (std::vector<bool>{true, true, false, false}));
    }
}

TEST(TuneSynth, WithoutASoundFontEveryTuneIsRefusedInSilence) {
    test::ScratchFolder folder(false);
    const auto garbled = folder.Write("garbled.sf2", std::string("RIFF\xF0\xFF\xFF\x7FsfbkLIST\x04\x00\x00\x00INFO", 24));
    const auto empty = folder.Write("empty.sf2");
    for (const std::vector<std::string>& fonts :
         {std::vector<std::string>{}, {(folder.Path() / "missing.sf2").string()}, {garbled.string()},
          {empty.string()}, {folder.Path().string()}}) {
        bool ended = false;
        TuneSynth synth(kRate, 2, fonts, [&](std::uint64_t) { ended = true; });
        EXPECT_FALSE(synth.Loaded());
        EXPECT_FALSE(synth.Start(test::TwoSecondTune(), 2000, 1));
        std::vector<std::int16_t> block(2048, 7);
        synth.Pause();
        synth.Resume();
        synth.Render(block.data(), 1024);
        synth.Halt();
        EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](std::int16_t s) { return s == 0; }));
        EXPECT_FALSE(ended);
    }
}

}  // namespace
}  // namespace mv::platform
