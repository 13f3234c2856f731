#pragma once
// The tunes of the program folder: short melodies over a chord progression,
// written as Standard MIDI files with General MIDI instruments.
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/output_folder.h"

namespace mv::assetgen {

enum class Backing { Pad, Arpeggio, Waltz, March, Drive };

struct TuneSpec {
    const char* path;       // stored path, "\sfx\intro.mid"
    int beatsPerMinute;
    int beatsPerBar;        // quarter-note beats
    int melodyProgram;      // General MIDI program numbers, 0-based
    int backingProgram;
    int bassProgram;
    Backing backing;
    bool drums;
    const char* chords;     // one chord per bar: "C G Am F#m Bb"
    const char* melody;     // notes in eighths: "E4-2 G4-2 R-1 C#5-3"
    int repeats;            // the whole progression is played this often
};

const std::vector<TuneSpec>& Tunes();

// How long the tune plays, in seconds; std::nullopt when its melody or
// chords cannot be read or the melody does not fill the bars exactly.
std::optional<double> TuneSeconds(const TuneSpec& tune);

// The MIDI file; std::nullopt when the tune cannot be read.
std::optional<std::string> TuneBytes(const TuneSpec& tune);

void WriteTunes(OutputFolder& out);

}  // namespace mv::assetgen
