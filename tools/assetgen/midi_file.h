#pragma once
// A Standard MIDI file writer (format 1, 480 ticks per quarter note).
#include <cstdint>
#include <string>
#include <vector>

namespace mv::assetgen {

struct MidiNote {
    uint32_t start = 0;     // ticks
    uint32_t length = 0;    // ticks
    uint8_t channel = 0;    // 0..15; 9 is percussion
    uint8_t key = 60;
    uint8_t velocity = 90;
};

struct MidiTrack {
    std::string name;
    int channel = 0;
    int program = -1;  // General MIDI program 0..127; -1 for none (percussion)
    std::vector<MidiNote> notes;
};

inline constexpr uint32_t kTicksPerQuarter = 480;

// The whole file: a tempo track (tempo, metre) followed by one track per
// instrument.
std::string MidiFileBytes(int beatsPerMinute, int beatsPerBar, const std::vector<MidiTrack>& tracks);

}  // namespace mv::assetgen
