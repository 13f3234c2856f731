/*
 * Writes a Standard MIDI file of format 1 into a byte string. It holds a header chunk, a tempo
 * track carrying tempo and time signature, and one track per MidiTrack. Each track body is built
 * first so that Chunk can write its length ahead of it. Every event is preceded by a
 * variable-length delta time.
 */
#include "tools/assetgen/midi_file.h"

#include <algorithm>
#include <tuple>

namespace mv::assetgen {

namespace {

// Writes the low `bytes` bytes, most significant first; higher bits are dropped. For example, 6
// with 4 bytes gives 00 00 00 06.
void PutBE(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Splits the value into 7-bit groups, at most 5 for 32 bits, and sends the most significant first
// with the high bit set on all but the last. For example, 200 becomes 0x81 0x48.
void PutVarLen(std::string& out, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (n-- > 0) out.push_back(static_cast<char>(groups[n] | (n > 0 ? 0x80 : 0)));
}

// A meta event FF 03 at delta 0, holding the name's length and then its bytes.
void PutTrackName(std::string& body, const std::string& name) {
    PutVarLen(body, 0);
    body += "\xFF\x03";
    PutVarLen(body, static_cast<uint32_t>(name.size()));
    body += name;
}

std::string Chunk(const std::string& body) {
    std::string out = "MTrk";
    PutBE(out, static_cast<uint32_t>(body.size()), 4);
    return out + body;
}

std::string EndOfTrack(uint32_t delta) {
    std::string out;
    PutVarLen(out, delta);
    out += std::string("\xFF\x2F\x00", 3);
    return out;
}

std::string TempoTrack(int bpm, int beatsPerBar) {
    std::string body;
    PutTrackName(body, "Tempo");
    PutVarLen(body, 0);
    body += std::string("\xFF\x51\x03", 3);
    // Tempo is in microseconds per quarter note: 120 bpm gives 500000. bpm must be positive.
    PutBE(body, 60000000u / static_cast<uint32_t>(bpm), 3);
    PutVarLen(body, 0);
    body += std::string("\xFF\x58\x04", 3);
    body.push_back(static_cast<char>(beatsPerBar));
    // The remaining bytes are 24 MIDI clocks per metronome click and 8 thirty-second notes per
    // quarter.
    body += std::string("\x02\x18\x08", 3);  // quarter-note beats
    return Chunk(body + EndOfTrack(0));
}

std::string NoteTrack(const MidiTrack& track) {
    std::string body;
    PutTrackName(body, track.name);
    // The channel is masked to 0 to 15. A program change is sent only when program is 0 or more.
    uint8_t channel = static_cast<uint8_t>(track.channel & 0x0F);
    if (track.program >= 0) {
        PutVarLen(body, 0);
        body.push_back(static_cast<char>(0xC0 | channel));
        body.push_back(static_cast<char>(track.program & 0x7F));
    }
    // (time, off-before-on, key, velocity): offs at the same time come first
    // so a repeated key is released before it strikes again.
    std::vector<std::tuple<uint32_t, int, uint8_t, uint8_t>> events;
    for (const MidiNote& n : track.notes) {
        events.emplace_back(n.start, 1, n.key, n.velocity);
        events.emplace_back(n.start + n.length, 0, n.key, 0);
    }
    // Sorts on time and then the on flag alone. stable_sort keeps the input order among events
    // that tie on both.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    uint32_t now = 0;
    for (const auto& [time, on, key, velocity] : events) {
        // Events are sorted by time, so the delta from the previous event is never negative.
        PutVarLen(body, time - now);
        now = time;
        body.push_back(static_cast<char>((on ? 0x90 : 0x80) | channel));
        body.push_back(static_cast<char>(key & 0x7F));
        // Note-off events carry a fixed release velocity of 64.
        body.push_back(static_cast<char>(on ? (velocity & 0x7F) : 64));
    }
    return Chunk(body + EndOfTrack(0));
}

}  // namespace

// The track count includes the tempo track, so two note tracks give 3. The division is
// kTicksPerQuarter ticks per quarter note.
std::string MidiFileBytes(int beatsPerMinute, int beatsPerBar, const std::vector<MidiTrack>& tracks) {
    std::string out = "MThd";
    PutBE(out, 6, 4);
    PutBE(out, 1, 2);  // format 1
    PutBE(out, static_cast<uint32_t>(tracks.size() + 1), 2);
    PutBE(out, kTicksPerQuarter, 2);
    out += TempoTrack(beatsPerMinute, beatsPerBar);
    for (const MidiTrack& t : tracks) out += NoteTrack(t);
    return out;
}

}  // namespace mv::assetgen
