#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace mv::platform {

// The playing time in milliseconds of a Standard MIDI File (formats 0, 1 and
// 2, tempo changes and SMPTE time division included; a format 2 file is
// timed as if its tracks played together), or nullopt when the bytes are not
// a readable MIDI file.
std::optional<std::int64_t> MidiLengthMs(std::string_view bytes);

// The Standard MIDI File the bytes hold: the content of the "data" chunk of
// a tune wrapped in a RIFF "RMID" file (nothing when it has none), else the
// bytes themselves.
std::string_view StandardMidiFile(std::string_view bytes);

// True when the file is timed in SMPTE frames (a time division with its top
// bit set) rather than in beats: its length reads, but the synthesizer cannot
// time its events, so it is never played.
bool MidiTimedInFrames(std::string_view bytes);

}  // namespace mv::platform
