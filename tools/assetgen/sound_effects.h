#pragma once
// The sound effects: 16-bit mono PCM WAV files synthesised in code, each
// shorter than a second.
#include <string>
#include <vector>

#include "tools/assetgen/output_folder.h"

namespace mv::assetgen {

inline constexpr int kSampleRate = 22050;

struct SoundEffect {
    const char* path;  // stored path, "\sfx\sword.wav"
    std::vector<double> samples;  // -1 .. 1
};

std::vector<SoundEffect> SoundEffects();

// The bytes of a WAV file holding the samples (clipped to -1 .. 1).
std::string WavFileBytes(const std::vector<double>& samples);

void WriteSoundEffects(OutputFolder& out);

}  // namespace mv::assetgen
