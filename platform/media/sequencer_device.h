#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/outcome.h"

namespace mv::platform {

// One multimedia control on the MIDI sequencer: the game window, the battle
// window and the level editor each own one.
//
// Commands (Command): "Open" opens FileName, "Play" plays (or resumes a
// paused tune), "Pause", "Stop" and "Close"; unknown commands are ignored.
// Letter case of a command does not matter.
//
// Done notification (with Notify on), always delivered later from the main
// thread's event loop, never from inside a command or the audio thread:
//  - kNotifySuccessful (1): the tune played to its end: its length read from
//    the file has played (and at least a second has passed since it
//    started), on both the sound and the silent path;
//  - kNotifyAborted (4): a playing or paused tune was ended early by "Stop",
//    "Close", a new "Open" or by another device taking the music.
// No other command notifies ("Pause" keeps the tune's end pending: an end
// that comes while paused is reported after "Play"), so a Done handler that
// answers 1 with "Close", "Open", "Play" loops the tune.
//
// When the application quits (or is destroyed without running its event
// loop) every device's tune ends, unreported.
//
// There is one music stream: the device that played last owns it. A device
// whose playing tune is taken over gets Done(4) and stops; one that was
// paused stays paused and starts its tune again on "Play".
//
// Without sound (no audio device, the "dummy" audio driver, or the virtual
// clock) every command answers as if it had played: the tune "ends" after
// its length read from the file, on the program's timers. With sound but no
// General MIDI sound font that loads, "Open" fails and nothing is heard. A
// tune timed in SMPTE frames opens (its length reads) but cannot be played:
// its "Play" fails on both paths, and the device stays as it was.
//
// The synthesizer and its sound font are loaded once per program run, on a
// worker thread from the opening of the audio device; the first "Open" waits
// for that load, and every later one only reads its tune, so a command takes
// far less than a frame.
class SequencerDevice {
public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };
    static constexpr int kNotifySuccessful = 1;
    static constexpr int kNotifyAborted = 4;

    SequencerDevice();
    ~SequencerDevice();
    SequencerDevice(const SequencerDevice&) = delete;
    SequencerDevice& operator=(const SequencerDevice&) = delete;

    // FileName is record text (Windows-1252): the program folder's text
    // followed by a stored path, or a full path inside the program folder.
    // It is read by "Open" only.
    void SetFileName(std::string fileName);
    const std::string& FileName() const;
    void SetNotify(bool on);
    bool Notify() const;
    // Kept for the callers' set-up; commands never block for a whole tune.
    void SetWait(bool on);
    bool Wait() const;
    void SetShareable(bool on);
    bool Shareable() const;
    // "Sequencer" (or empty); "Open" refuses any other device type.
    void SetDeviceType(std::string type);
    const std::string& DeviceType() const;

    void SetDoneHandler(std::function<void(int notifyCode)> handler);

    // Runs a command. A failure (missing or unreadable tune, a command that
    // needs an open device) carries the system's text and leaves the device
    // as it was.
    Outcome Command(std::string_view command);

    Mode CurrentMode() const;
    // Milliseconds played of the open tune; its length (0 when not open).
    std::int64_t Position() const;
    std::int64_t Length() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// True when tunes and sounds are only pretended (see above).
bool AudioIsSilent();

// Opens the audio device now, so that the loading of the synthesizer's sound
// font runs beside the rest of the program's start-up and the first tune
// hardly waits for it. Without it the first tune or sound opens the device.
void StartAudio();

}  // namespace mv::platform
