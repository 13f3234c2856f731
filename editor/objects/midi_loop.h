#pragma once
// When the level editor's MIDI player starts its tune over: only after a
// "Play" that went through has played to its end. Its own "Close", a "Stop",
// a failed "Open" or "Play" never restart it, so no notification can loop.
namespace mv {

class MidiLoop {
public:
    // "Play" went through: the tune plays.
    void Played() { playing_ = true; }
    // "Stop", "Close" or a failed command: nothing plays.
    void Stopped() { playing_ = false; }
    bool playing() const { return playing_; }

    // A Done notification: true when the tune is to start over. The loop
    // is held until the restart's "Play" goes through (Played again).
    bool RestartAfter(int notifyCode);

private:
    bool playing_ = false;
};

}  // namespace mv
