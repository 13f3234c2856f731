#pragma once
// The sound effects a program has played, each read from its file and decoded
// once, then kept for every later play. Needs no audio device: the decoding
// is handed in, so the rules of reading are the same with and without sound.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mv::platform {

// Sound-effect files larger than this are not read (tunes have the same cap).
inline constexpr std::uintmax_t kLargestSoundEffectFile = 16u * 1024 * 1024;

// Why the bytes cannot be a whole WAV file (no RIFF "WAVE" header, a chunk
// that claims more bytes than the file holds, no "fmt " or no "data" chunk),
// or nullopt when they can. Only the chunk headers are read.
std::optional<std::string> WavDamage(std::string_view bytes);

class SoundEffectCache {
public:
    // Decode turns a file's bytes into a playable effect, or nullptr when they
    // are none; Release frees what Decode made.
    using Decode = std::function<void*(std::string_view bytes)>;
    using Release = std::function<void(void*)>;

    SoundEffectCache(Decode decode, Release release);
    ~SoundEffectCache();
    SoundEffectCache(const SoundEffectCache&) = delete;
    SoundEffectCache& operator=(const SoundEffectCache&) = delete;

    // The effect of `file`, read and decoded on its first play; nullptr when
    // the file is missing, larger than kLargestSoundEffectFile, unreadable,
    // damaged (WavDamage; never handed to Decode) or no sound. A refused or undecodable file is remembered and not read
    // again; a missing one is looked for again on the next play.
    void* Get(const std::filesystem::path& file);

    // How many times a file was read, for those who watch the cost.
    int FilesRead() const { return filesRead_; }

private:
    Decode decode_;
    Release release_;
    std::map<std::filesystem::path, void*> effects_;
    int filesRead_ = 0;
};

}  // namespace mv::platform
