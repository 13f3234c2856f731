/*
 * Synthesises each sound effect as a function of time, samples it at 22050 Hz with short fades at
 * both ends, and packs the samples into 16-bit mono PCM WAV bytes. Noise comes from the shared
 * hash, so every run yields the same files. Filtered noise is the one voice with state, which only
 * makes sense when it is sampled in time order, as Render does.
 */
#include "tools/assetgen/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetgen/pixel_art.h"

namespace mv::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

using Voice = std::function<double(double t)>;  // t in seconds

std::vector<double> Render(double seconds, const Voice& voice) {
    std::vector<double> out(static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<double>(i) / kSampleRate);
    // A few milliseconds of fade at both ends, so nothing clicks.
    const size_t fade = std::min<size_t>(out.size() / 2, kSampleRate / 200);
    for (size_t i = 0; i < fade; ++i) {
        double g = static_cast<double>(i) / static_cast<double>(fade);
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    return out;
}

// White noise that is the same on every run.
double NoiseAt(double t, int seed) {
    // The sample index, not the raw time, is hashed, so the same instant always gives the same
    // noise value.
    uint32_t n = Hash(static_cast<uint32_t>(t * kSampleRate), static_cast<uint32_t>(seed), 7u);
    // Maps the 32-bit hash onto roughly -1..1.
    return static_cast<double>(n) / 2147483647.5 - 1.0;
}

// Noise smoothed by a one-pole filter: lower cutoffs sound duller.
Voice FilteredNoise(int seed, double smoothing) {
    // The state is shared by every copy of the returned function and each call advances it, so it
    // must be called once per sample in order; a smoothing of 1 passes the raw noise.
    auto state = std::make_shared<double>(0.0);
    return [=](double t) {
        *state += (NoiseAt(t, seed) - *state) * smoothing;
        return *state;
    };
}

double Sine(double hz, double t) { return std::sin(2 * kPi * hz * t); }
double Decay(double t, double rate) { return std::exp(-t * rate); }

// A tone whose pitch glides from f0 to f1 over `seconds`; the phase is the
// integral of the frequency so the glide is smooth.
double Glide(double f0, double f1, double seconds, double t) {
    double k = (f1 - f0) / seconds;
    double tt = std::min(t, seconds);
    // Example: 220 to 150 Hz over 0.1 s has k = -700 Hz/s; at 0.1 s the phase is 22 - 3.5 = 18.5
    // cycles, after which it grows at 150 cycles per second with no jump.
    double phase = f0 * tt + 0.5 * k * tt * tt + f1 * std::max(0.0, t - seconds);
    return std::sin(2 * kPi * phase);
}

double Square(double x) { return x >= 0 ? 1.0 : -1.0; }

std::vector<double> Sword() {
    Voice hiss = FilteredNoise(1, 0.5);
    return Render(0.4, [=](double t) {
        // The swoosh swells and falls over its first 0.18 s; the metal ring starts at 0.12 s, its
        // decay timed from there.
        double swoosh = hiss(t) * std::sin(kPi * std::min(t / 0.18, 1.0)) * (t < 0.18 ? 0.6 : 0.0);
        double ring = (Sine(2490, t) * 0.5 + Sine(3730, t) * 0.3) * Decay(std::max(0.0, t - 0.12), 14) *
                      (t > 0.12 ? 0.5 : 0.0);
        return swoosh + ring;
    });
}

std::vector<double> Bow() {
    Voice air = FilteredNoise(2, 0.2);
    return Render(0.35, [=](double t) {
        double twang = Glide(220, 150, 0.1, t) * Decay(t, 16) * 0.7;
        double whoosh = air(t) * Decay(t, 9) * 0.4;
        return twang + whoosh;
    });
}

std::vector<double> Punch() {
    Voice thump = FilteredNoise(3, 0.08);
    return Render(0.22, [=](double t) {
        return Glide(110, 45, 0.15, t) * Decay(t, 22) * 0.9 + thump(t) * Decay(t, 40) * 1.2;
    });
}

std::vector<double> Damage() {
    return Render(0.32, [](double t) {
        double f = 420 - 800 * t;
        return Square(std::sin(2 * kPi * f * t)) * 0.35 * Decay(t, 5);
    });
}

std::vector<double> Heal() {
    const double notes[4] = {1046.5, 1318.5, 1568.0, 2093.0};  // C6 E6 G6 C7
    return Render(0.7, [notes](double t) {
        double v = 0;
        // The four notes enter 0.09 s apart, each decaying from its own start; a faint 4186 Hz
        // shimmer trembles at 9 Hz on top.
        for (int i = 0; i < 4; ++i) {
            double start = 0.09 * i;
            if (t >= start) v += Sine(notes[i], t - start) * Decay(t - start, 6) * 0.25;
        }
        return v + Sine(4186, t) * 0.05 * (1 + Sine(9, t)) * Decay(t, 4);
    });
}

std::vector<double> Flee() {
    Voice dust = FilteredNoise(4, 0.3);
    return Render(0.55, [=](double t) {
        double steps = 0;
        for (int i = 0; i < 4; ++i) {
            double start = 0.12 * i;
            // Four footfall bursts 0.12 s apart, each 20 percent softer than the one before.
            if (t >= start) steps += Decay(t - start, 45) * (1.0 - 0.2 * i);
        }
        return dust(t) * steps * 0.8;
    });
}

std::vector<double> Message() {
    return Render(0.16, [](double t) { return Sine(t < 0.07 ? 880 : 1318.5, t) * 0.35; });
}

std::vector<double> Shop() {
    return Render(0.45, [](double t) {
        double first = (Sine(1975.5, t) + 0.4 * Sine(3951, t)) * Decay(t, 10);
        double second = t > 0.08 ? (Sine(2637, t) + 0.4 * Sine(5274, t)) * Decay(t - 0.08, 8) : 0.0;
        return (first + second) * 0.25;
    });
}

std::vector<double> Click() {
    return Render(0.03, [](double t) { return Sine(2000, t) * Decay(t, 200) * 0.6; });
}

std::vector<double> Place() {
    Voice knock = FilteredNoise(5, 0.25);
    return Render(0.12, [=](double t) { return Sine(320, t) * Decay(t, 45) * 0.6 + knock(t) * Decay(t, 80) * 0.4; });
}

std::vector<double> Undo() {
    return Render(0.18, [](double t) {
        double f = t < 0.08 ? 660 : 440;
        // The decay restarts when the pitch drops to 440 Hz at 0.08 s.
        return Sine(f, t) * 0.35 * Decay(t < 0.08 ? t : t - 0.08, 20);
    });
}

void PutLE(std::string& out, uint32_t value, int bytes) {
    // Little-endian: 0x1234 over two bytes is written 0x34, 0x12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<SoundEffect> SoundEffects() {
    return {
        {"\\sfx\\sword.wav", Sword()},     {"\\sfx\\bow.wav", Bow()},         {"\\sfx\\punch.wav", Punch()},
        {"\\sfx\\damage.wav", Damage()},   {"\\sfx\\heal.wav", Heal()},       {"\\sfx\\flee.wav", Flee()},
        {"\\sfx\\message.wav", Message()}, {"\\sfx\\shop.wav", Shop()},       {"\\sfx\\click.wav", Click()},
        {"\\sfx\\place.wav", Place()},     {"\\sfx\\undo.wav", Undo()},
    };
}

std::string WavFileBytes(const std::vector<double>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts everything after its own field: 36 more header bytes plus the samples.
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, 1, 2);  // mono
    PutLE(out, kSampleRate, 4);
    // Byte rate and block alignment for one 16-bit channel: 44100 bytes per second, 2 bytes per
    // sample.
    PutLE(out, kSampleRate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out += "data";
    PutLE(out, dataBytes, 4);
    for (double s : samples) {
        double clipped = std::clamp(s, -1.0, 1.0);
        // 1.0 becomes 32767 and -1.0 becomes -32767; the uint16_t cast keeps the two's complement
        // bits of negative samples.
        auto value = static_cast<int16_t>(std::lround(clipped * 32767.0));
        PutLE(out, static_cast<uint16_t>(value), 2);
    }
    return out;
}

void WriteSoundEffects(OutputFolder& out) {
    for (const SoundEffect& effect : SoundEffects()) out.WriteBytes(effect.path, WavFileBytes(effect.samples));
}

}  // namespace mv::assetgen
