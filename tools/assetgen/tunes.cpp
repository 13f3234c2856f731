/*
 * Builds the game's music as MIDI files from compact text scores. Each TuneSpec holds a melody of
 * note-length tokens and one chord name per bar. Read parses both and checks that the melody fills
 * exactly the bars the chords name. TuneBytes then lays out the melody, a backing pattern chosen
 * by the tune's Backing style, a bass line and optional drums on separate tracks for each repeat,
 * and hands them to MidiFileBytes. WriteTunes writes each tune, or records a failure for its path.
 */
#include "tools/assetgen/tunes.h"

#include <sstream>

#include "tools/assetgen/midi_file.h"

namespace mv::assetgen {

namespace {

// Melody lengths are counted in eighths; a beat is one quarter, so two eighths.
constexpr uint32_t kEighth = kTicksPerQuarter / 2;

struct Step {
    int key;  // -1 for a rest
    int eighths;
};

// Only upper-case natural note letters are accepted, as semitones above C; anything else gives
// nullopt.
std::optional<int> SemitoneOf(char letter) {
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    }
    return std::nullopt;
}

// "C#5" -> 73; the octave numbering puts middle C at C4 = 60.
std::optional<int> KeyOf(const std::string& name) {
    // A name needs at least a letter and an octave digit.
    if (name.size() < 2) return std::nullopt;
    auto semi = SemitoneOf(name[0]);
    if (!semi) return std::nullopt;
    size_t i = 1;
    int accidental = 0;
    if (name[i] == '#') accidental = 1, ++i;
    else if (name[i] == 'b') accidental = -1, ++i;
    // Exactly one octave digit from 0 to 8 must follow the optional accidental. For example, "Bb4"
    // gives 12 * 5 + 11 - 1 = 70.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    return 12 * (name[i] - '0' + 1) + *semi + accidental;
}

// Tokens are NOTE-LENGTH, with the length a positive decimal count of eighths, and "R" standing
// for a rest. Any bad token rejects the whole melody. Empty text gives an empty list, which Read
// then rejects because its length of 0 cannot fill a bar.
std::optional<std::vector<Step>> ParseMelody(const char* text) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        size_t dash = token.find('-');
        // The first dash splits the token; it must have at least one character after it.
        if (dash == std::string::npos || dash + 1 >= token.size()) return std::nullopt;
        int eighths = 0;
        for (char c : token.substr(dash + 1)) {
            if (c < '0' || c > '9') return std::nullopt;
            eighths = eighths * 10 + (c - '0');
        }
        if (eighths <= 0) return std::nullopt;
        std::string note = token.substr(0, dash);
        if (note == "R") {
            steps.push_back({-1, eighths});
            continue;
        }
        auto key = KeyOf(note);
        if (!key) return std::nullopt;
        steps.push_back({*key, eighths});
    }
    return steps;
}

struct Chord {
    int root;  // 48..59
    bool minor;
};

// Each token is a letter, an optional # or b, and an optional m for minor. The root is folded into
// 48 to 59 by (root + 12) % 12. "Bb" gives 48 + 10 = 58, and "Cb" wraps from -1 to 11, giving 59.
// Tokens from >> are never empty, so token[0] is always there.
std::optional<std::vector<Chord>> ParseChords(const char* text) {
    std::vector<Chord> chords;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        auto semi = SemitoneOf(token[0]);
        if (!semi) return std::nullopt;
        size_t i = 1;
        int root = *semi;
        if (i < token.size() && token[i] == '#') root += 1, ++i;
        else if (i < token.size() && token[i] == 'b') root -= 1, ++i;
        bool minor = false;
        if (i < token.size() && token[i] == 'm') minor = true, ++i;
        if (i != token.size()) return std::nullopt;
        chords.push_back({48 + (root + 12) % 12, minor});
    }
    // At least one chord is needed, since the chord count sets the number of bars.
    if (chords.empty()) return std::nullopt;
    return chords;
}

struct Score {
    std::vector<Step> melody;
    std::vector<Chord> chords;
};

// Rejects a tune when either text fails to parse, when tempo, bar length or repeats are not
// positive, or when the melody's eighths do not fill one chord per bar. For example, 4 beats per
// bar and 8 chords need 2 * 4 * 8 = 64 eighths.
std::optional<Score> Read(const TuneSpec& tune) {
    auto melody = ParseMelody(tune.melody);
    auto chords = ParseChords(tune.chords);
    if (!melody || !chords || tune.beatsPerBar <= 0 || tune.beatsPerMinute <= 0 || tune.repeats <= 0)
        return std::nullopt;
    int total = 0;
    for (const Step& s : *melody) total += s.eighths;
    if (total != 2 * tune.beatsPerBar * static_cast<int>(chords->size())) return std::nullopt;
    return Score{*melody, *chords};
}

void Add(MidiTrack& track, uint32_t start, uint32_t length, int key, int velocity) {
    track.notes.push_back({start, length, static_cast<uint8_t>(track.channel), static_cast<uint8_t>(key),
                           static_cast<uint8_t>(velocity)});
}

// Adds one bar of backing and bass for a chord. The triad sits an octave above the root (root +
// 12, plus the third, plus the fifth at root + 19), and the bass an octave below. For "Am", the
// root is 57, the triad 69, 72 and 76, and the bass 45. Long notes are cut short by a few ticks so
// that repeated keys in the next bar sound afresh.
void BackBar(MidiTrack& backing, MidiTrack& bass, const TuneSpec& tune, const Chord& chord, uint32_t barStart) {
    const uint32_t beat = kTicksPerQuarter, bar = beat * static_cast<uint32_t>(tune.beatsPerBar);
    const int third = chord.minor ? 3 : 4;
    const int triad[3] = {chord.root + 12, chord.root + 12 + third, chord.root + 19};
    switch (tune.backing) {
    case Backing::Pad:
        for (int k : triad) Add(backing, barStart, bar - 10, k, 56);
        Add(bass, barStart, bar - 10, chord.root - 12, 70);
        break;
    case Backing::Arpeggio: {
        const int pattern[8] = {triad[0], triad[1], triad[2], triad[0] + 12, triad[2], triad[1], triad[0], triad[1]};
        // Eighth notes run up and back through the eight-note pattern; i restarts at 0 every bar,
        // and a 3-beat bar plays only the first six steps.
        for (uint32_t t = 0, i = 0; t < bar; t += kEighth, ++i) Add(backing, barStart + t, kEighth, pattern[i % 8], 52);
        Add(bass, barStart, bar - 10, chord.root - 12, 66);
        break;
    }
    case Backing::Waltz:
        Add(bass, barStart, beat, chord.root - 12, 72);
        for (uint32_t t = beat; t < bar; t += beat)
            for (int k : triad) Add(backing, barStart + t, beat - 40, k, 50);
        break;
    case Backing::March:
        for (uint32_t t = 0, i = 0; t < bar; t += beat, ++i) {
            // The bass plays on even beats, alternating root and fifth (i % 4 == 2 adds 7), while
            // the triad falls on odd beats.
            if (i % 2 == 0) Add(bass, barStart + t, beat - 20, chord.root - 12 + (i % 4 == 2 ? 7 : 0), 76);
            else for (int k : triad) Add(backing, barStart + t, beat - 60, k, 58);
        }
        break;
    case Backing::Drive:
        for (uint32_t t = 0; t < bar; t += kEighth) Add(bass, barStart + t, kEighth - 30, chord.root - 12, 84);
        for (uint32_t t = 0; t < bar; t += 2 * beat) {
            // The power chord sounds every two beats over a steady eighth-note bass.
            Add(backing, barStart + t, beat, chord.root, 64);  // power chord: root and fifth
            Add(backing, barStart + t, beat, chord.root + 7, 64);
        }
        break;
    }
}

// Uses General MIDI percussion keys: 36 is a bass drum on even beats, 38 a snare on odd beats, and
// 42 a closed hi-hat on every eighth, louder on the beat. Key 49, a crash cymbal, plays only when
// crash is set, which TuneBytes does for the first bar of each pass.
void DrumBar(MidiTrack& drums, int beatsPerBar, uint32_t barStart, bool crash) {
    const uint32_t beat = kTicksPerQuarter;
    if (crash) Add(drums, barStart, beat, 49, 96);
    for (int b = 0; b < beatsPerBar; ++b) {
        uint32_t t = barStart + beat * static_cast<uint32_t>(b);
        Add(drums, t, kEighth, b % 2 == 0 ? 36 : 38, b % 2 == 0 ? 100 : 92);
        Add(drums, t, kEighth / 2, 42, 64);
        Add(drums, t + kEighth, kEighth / 2, 42, 48);
    }
}

}  // namespace

// The list is built on the first call and returned by reference from then on.
const std::vector<TuneSpec>& Tunes() {
    // Programs (0-based): 0 piano, 8 celesta, 24 nylon guitar, 30 distortion
    // guitar, 32 acoustic bass, 33 finger bass, 38 synth bass, 45 pizzicato,
    // 46 harp, 48 strings, 52 choir, 56 trumpet, 60 horn, 61 brass, 68 oboe,
    // 73 flute, 80 square lead.
    static const std::vector<TuneSpec> tunes = {
        {"\\sfx\\intro.mid", 104, 4, 60, 48, 32, Backing::Pad, false,
         "C G Am F C F G C Am F C G Am F G G",
         "E4-2 G4-2 C5-3 B4-1 D5-4 B4-2 G4-2 C5-2 A4-2 E4-2 A4-2 F4-2 A4-2 C5-4 "
         "E5-3 D5-1 C5-2 G4-2 A4-2 C5-2 F5-4 D5-2 E5-1 D5-1 B4-2 G4-2 C5-8 "
         "A4-2 C5-2 E5-4 F5-3 E5-1 C5-4 E5-2 G5-2 E5-2 C5-2 D5-6 R-2 "
         "C5-2 E5-2 A5-4 A5-3 G5-1 F5-2 A4-2 B4-2 D5-2 G5-2 F5-2 E5-2 D5-2 B4-4",
         1},
        {"\\sfx\\intro1.mid", 120, 3, 73, 46, 32, Backing::Waltz, false,
         "G C D G Em C D G G C D G Em C D G",
         "D5-2 B4-2 G4-2 E5-2 C5-2 E5-2 F#5-3 E5-1 D5-2 B4-4 G4-2 "
         "G5-2 E5-2 B4-2 C5-2 E5-2 G5-2 F#5-2 A5-2 F#5-2 G5-6 "
         "B5-2 A5-2 G5-2 E5-4 G5-2 F#5-2 E5-2 D5-2 D5-4 B4-2 "
         "E5-2 G5-2 B5-2 A5-3 G5-1 E5-2 D5-2 F#5-2 A5-2 G5-6",
         2},
        {"\\sfx\\intro2.mid", 80, 4, 8, 49, 32, Backing::Arpeggio, false,
         "Am Dm E Am F Dm E Am",
         "A4-2 C5-2 E5-2 A5-2 F5-4 D5-4 E5-2 G#4-2 B4-4 A4-8 "
         "C5-2 F5-2 A5-2 F5-2 D5-3 E5-1 F5-4 E5-2 D5-2 B4-2 G#4-2 A4-8",
         2},
        {"\\sfx\\battle1.mid", 150, 4, 80, 48, 38, Backing::Drive, true,
         "Em C D B Em C D B",
         "E5-1 E5-1 G5-2 E5-1 B4-1 E5-2 C5-1 E5-1 G5-2 A5-2 G5-2 F#5-2 D5-2 A4-2 D5-2 D#5-4 B4-4 "
         "G5-1 F#5-1 E5-2 B5-2 G5-2 A5-2 G5-1 E5-1 C5-4 D5-1 E5-1 F#5-2 A5-2 F#5-2 B4-8",
         3},
        {"\\sfx\\battle2.mid", 140, 4, 61, 48, 33, Backing::March, true,
         "Dm Bb C A Dm Bb Gm A",
         "D5-2 F5-2 A5-3 G5-1 F5-2 D5-2 Bb4-4 C5-2 E5-2 G5-3 F5-1 E5-4 C#5-4 "
         "A5-2 G5-1 F5-1 E5-2 D5-2 F5-2 Bb5-2 A5-2 F5-2 G5-2 D5-2 Bb4-2 G4-2 A4-2 C#5-2 E5-4",
         3},
        {"\\sfx\\battle3.mid", 160, 4, 30, 30, 33, Backing::Drive, true,
         "Am G F E Am G F E",
         "A4-1 C5-1 E5-1 A5-1 G5-2 E5-2 D5-1 G5-1 B5-2 A5-2 G5-2 F5-2 A5-2 C6-2 A5-2 G#5-4 E5-4 "
         "C6-2 B5-1 A5-1 E5-2 C5-2 B4-2 D5-2 G5-4 A5-1 G5-1 F5-1 E5-1 D5-2 C5-2 B4-4 E5-4",
         3},
        {"\\sfx\\default.mid", 110, 4, 24, 24, 32, Backing::Arpeggio, false,
         "F Bb C F Dm Bb C F",
         "C5-2 A4-2 F4-2 A4-2 Bb4-2 D5-2 F5-4 E5-2 G5-2 E5-2 C5-2 F5-6 R-2 "
         "D5-2 F5-2 A5-2 F5-2 D5-2 Bb4-2 D5-4 C5-2 Bb4-2 G4-2 E4-2 F4-6 R-2",
         2},
        {"\\sfx\\village.mid", 116, 4, 73, 45, 32, Backing::March, false,
         "D G A D Bm G A D",
         "F#5-2 A5-2 F#5-1 E5-1 D5-2 B4-2 D5-2 G5-4 A5-2 G5-1 F#5-1 E5-2 C#5-2 D5-6 R-2 "
         "B4-2 D5-2 F#5-2 B5-2 A5-2 G5-2 D5-4 E5-2 F#5-1 G5-1 A5-2 C#5-2 D5-8",
         2},
        {"\\sfx\\field.mid", 96, 4, 68, 48, 32, Backing::Arpeggio, false,
         "G Em C D G Em C D",
         "B4-3 C5-1 D5-4 E5-2 D5-2 B4-4 C5-2 E5-2 G5-2 E5-2 D5-8 "
         "G5-3 F#5-1 E5-2 D5-2 B4-2 E5-2 G5-4 E5-2 D5-2 C5-2 A4-2 B4-4 A4-4",
         2},
        {"\\sfx\\dungeon.mid", 76, 4, 8, 52, 32, Backing::Pad, false,
         "Cm Ab Fm G Cm Ab G Cm",
         "C5-4 Eb5-4 Ab4-4 C5-4 F5-3 Eb5-1 D5-2 C5-2 B4-8 "
         "G5-4 Eb5-4 F5-2 Eb5-2 C5-4 D5-2 B4-2 G4-4 C5-8",
         2},
    };
    return tunes;
}

std::optional<double> TuneSeconds(const TuneSpec& tune) {
    auto score = Read(tune);
    if (!score) return std::nullopt;
    // Counts beats as beats per bar times bars times repeats: 4 beats, 8 chords and 2 repeats make
    // 64 beats, or 32 seconds at 120 beats per minute. A tune that fails Read has no duration.
    double beats = static_cast<double>(tune.beatsPerBar) * static_cast<double>(score->chords.size()) * tune.repeats;
    return beats * 60.0 / tune.beatsPerMinute;
}

std::optional<std::string> TuneBytes(const TuneSpec& tune) {
    auto score = Read(tune);
    if (!score) return std::nullopt;
    // The drum track uses channel 9, the General MIDI percussion channel.
    MidiTrack melody{"Melody", 0, tune.melodyProgram, {}};
    MidiTrack backing{"Backing", 1, tune.backingProgram, {}};
    MidiTrack bass{"Bass", 2, tune.bassProgram, {}};
    MidiTrack drums{"Drums", 9, -1, {}};
    const uint32_t bar = kTicksPerQuarter * static_cast<uint32_t>(tune.beatsPerBar);
    const uint32_t pass = bar * static_cast<uint32_t>(score->chords.size());
    // Each repeat starts at pass * r. The melody and the chords are laid out separately, and they
    // stay aligned because Read has already checked that the melody lasts exactly one pass.
    for (int r = 0; r < tune.repeats; ++r) {
        uint32_t t = pass * static_cast<uint32_t>(r);
        for (const Step& s : score->melody) {
            uint32_t length = kEighth * static_cast<uint32_t>(s.eighths);
            // A little space before the next note, so repeated keys are heard.
            if (s.key >= 0) Add(melody, t, length - length / 8, s.key, 96);
            t += length;
        }
        for (size_t b = 0; b < score->chords.size(); ++b) {
            uint32_t barStart = pass * static_cast<uint32_t>(r) + bar * static_cast<uint32_t>(b);
            BackBar(backing, bass, tune, score->chords[b], barStart);
            if (tune.drums) DrumBar(drums, tune.beatsPerBar, barStart, b == 0);
        }
    }
    // The drum track is added only when the tune uses drums, so tunes without drums have three
    // tracks.
    std::vector<MidiTrack> tracks = {melody, backing, bass};
    if (tune.drums) tracks.push_back(drums);
    return MidiFileBytes(tune.beatsPerMinute, tune.beatsPerBar, tracks);
}

void WriteTunes(OutputFolder& out) {
    for (const TuneSpec& tune : Tunes()) {
        auto bytes = TuneBytes(tune);
        // A tune that fails to read is reported by its path, and the remaining tunes are still
        // written.
        if (bytes) out.WriteBytes(tune.path, *bytes);
        else out.NoteFailure(tune.path);
    }
}

}  // namespace mv::assetgen
