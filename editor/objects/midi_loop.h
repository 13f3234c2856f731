#pragma once
// When the level editor's MIDI player starts its tune over: only after a
// "Play" that went through has played to its end. Its own "Close", a "Stop",
// a failed "Open" or "Play" never restart it, so no notification can loop.
// The tune that starts over is the one that played, whatever was browsed
// since.
#include <string>
#include <utility>

namespace mv {

class MidiLoop {
public:
    // "Play" of `file` went through: that tune plays.
    void Played(std::string file) {
        playing_ = true;
        file_ = std::move(file);
    }
    // "Stop", "Close" or a failed command: nothing plays.
    void Stopped() { playing_ = false; }
    bool playing() const { return playing_; }
    // The tune that played last.
    const std::string& file() const { return file_; }

    // A Done notification: true when the tune is to start over. The loop
    // is held until the restart's "Play" goes through (Played again).
    bool RestartAfter(int notifyCode);

private:
    bool playing_ = false;
    std::string file_;
};

}  // namespace mv
