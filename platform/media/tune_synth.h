#pragma once
// Inside the platform layer only: the synthesizer that plays MIDI tunes into
// the music stream. Its sound font is loaded once, when it is made (the costly
// part); starting a tune afterwards only reads the tune.
//
// The main thread starts, pauses and halts tunes while the audio thread
// renders: every method but the constructor and the destructor may be called
// from either thread, each taking the synthesizer's lock.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace mv::platform {

class TuneSynth {
public:
    // Called once when a started tune has played to its end, with the number
    // it was started under, from inside Render (on the audio thread, with the
    // lock held): it may only hand the news on, never call back into the
    // synthesizer.
    using TuneEnded = std::function<void(std::uint64_t tuneNumber)>;

    // Loads the first of `soundFonts` that loads, for `sampleRate` frames a
    // second of `channels` interleaved 16-bit samples. Blocks for the load.
    TuneSynth(int sampleRate, int channels, const std::vector<std::string>& soundFonts, TuneEnded tuneEnded);
    ~TuneSynth();
    TuneSynth(const TuneSynth&) = delete;
    TuneSynth& operator=(const TuneSynth&) = delete;

    // False when no sound font could be loaded (none of them there, or none
    // readable as one) or the output cannot be served: then every Start is
    // refused and Render gives silence.
    bool Loaded() const;
    int Channels() const { return channels_; }

    // Starts `tune` (a MIDI file's bytes) from its beginning in place of
    // whatever played, with every channel reset. Its end is reported, under
    // `tuneNumber`, at the end of the block in which `lengthMs` of it have
    // been rendered: the synthesizer's own player keeps going some seconds
    // longer, and what still rings then sounds on until the next start.
    // False when it cannot (a tune timed in SMPTE frames among them); the
    // tune of before is gone then too.
    bool Start(std::string_view tune, std::int64_t lengthMs, std::uint64_t tuneNumber);
    // A paused tune stands still where it is: Resume goes on from there.
    void Pause();
    void Resume();
    // Silences and forgets the tune.
    void Halt();

    // Writes the next `frames` frames of the tune (silence when none plays,
    // it is paused, or its player has nothing left to sound) into `out`. The
    // audio thread's part.
    void Render(std::int16_t* out, int frames);

private:
    struct Engine;
    void DropTune();
    // The synthesizer's next `frames` frames into `out`; the lock is held.
    void RenderInto(std::int16_t* out, int frames);

    const int channels_;
    const int sampleRate_;
    TuneEnded tuneEnded_;
    std::mutex mutex_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::int16_t> stereo_;  // one rendered chunk, left and right
    bool paused_ = false;
    // The frames of the tune rendered so far, and how many it has.
    std::int64_t rendered_ = 0;
    std::int64_t tuneFrames_ = 0;
    std::uint64_t tuneNumber_ = 0;
    bool over_ = false;  // its end was reported
};

}  // namespace mv::platform
