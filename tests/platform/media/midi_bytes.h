#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace mv::test {

// Builds Standard MIDI File bytes in code.
inline std::string BigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

inline std::string VarLen(std::uint32_t value) {
    std::string out(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return out;
}

// Raw bytes written as numbers: Bytes({0x90, 0x3C, 0x64}).
inline std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

inline std::string Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter) {
    return VarLen(delta) + Bytes({0xFF, 0x51, 0x03}) + BigEndian(microsPerQuarter, 3);
}
inline std::string NoteOn(std::uint32_t delta) { return VarLen(delta) + Bytes({0x90, 0x3C, 0x64}); }
inline std::string NoteOff(std::uint32_t delta) { return VarLen(delta) + Bytes({0x80, 0x3C, 0x40}); }
inline std::string EndOfTrack(std::uint32_t delta = 0) { return VarLen(delta) + Bytes({0xFF, 0x2F, 0x00}); }

inline std::string Track(const std::string& events) { return "MTrk" + BigEndian(events.size(), 4) + events; }

inline std::string MidiFile(int format, int division, std::initializer_list<std::string> tracks) {
    std::string out = "MThd" + BigEndian(6, 4) + BigEndian(format, 2) + BigEndian(tracks.size(), 2) +
                      BigEndian(division, 2);
    for (const auto& track : tracks) out += Track(track);
    return out;
}

// A tune of exactly two seconds: 60 beats a minute, two beats long.
inline std::string TwoSecondTune() {
    return MidiFile(0, 96, {Tempo(0, 1000000) + NoteOn(0) + NoteOff(192) + EndOfTrack()});
}

// The tune wrapped in a RIFF "RMID" file, as its "data" chunk.
inline std::string RiffWrapped(const std::string& midi) {
    const auto littleEndian32 = [](std::size_t value) {
        const std::string b = BigEndian(static_cast<std::uint32_t>(value), 4);
        return std::string(b.rbegin(), b.rend());
    };
    return "RIFF" + littleEndian32(4 + 8 + midi.size()) + "RMID" + "data" + littleEndian32(midi.size()) + midi;
}

// A tune of one second timed in SMPTE frames (25 frames a second of 40 ticks
// each) rather than in beats.
inline std::string SmpteTimedTune() { return MidiFile(0, 0xE728, {NoteOn(0) + NoteOff(1000) + EndOfTrack()}); }

}  // namespace mv::test
