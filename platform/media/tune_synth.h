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
    // Called once when a started tune has played to its end, from inside
    // Render (on the audio thread, with the lock held): it may only hand the
    // news on, never call back into the synthesizer.
    using TuneEnded = std::function<void()>;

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
    // whatever played, with every channel reset. False when it cannot.
    bool Start(std::string_view tune);
    // A paused tune stands still where it is: Resume goes on from there.
    void Pause();
    void Resume();
    // Silences and forgets the tune.
    void Halt();

    // Writes the next `frames` frames of the tune (silence when none plays
    // or it is paused or over) into `out`. The audio thread's part.
    void Render(std::int16_t* out, int frames);

private:
    struct Engine;
    void DropTune();

    const int channels_;
    TuneEnded tuneEnded_;
    std::mutex mutex_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::int16_t> stereo_;  // one rendered chunk, left and right
    bool paused_ = false;
    bool over_ = false;
};

}  // namespace mv::platform
