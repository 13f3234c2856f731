/*
 * Checks whether bytes can be a whole WAV file by walking only the RIFF chunk headers, and keeps
 * one decoded effect per path. Get looks in the map, then at the file, then WavDamage, and hands
 * only bytes that pass to the supplied Decode. The destructor gives each non-null result to
 * Release.
 */
#include "platform/media/sound_effect_cache.h"

#include <system_error>

#include "formats/record_line.h"

namespace mv::platform {

namespace {

std::uint32_t Le32At(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    // Little-endian; WavDamage's loop condition guarantees four bytes at `at`.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

}  // namespace

std::optional<std::string> WavDamage(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return "Not a WAV file";
    bool format = false;
    bool data = false;
    std::size_t at = 12;
    // Fewer than 8 bytes after the last chunk are ignored.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        // Held in 64 bits so the sum in the next check cannot wrap for a claimed size near 4 GiB.
        const std::uint64_t size = Le32At(bytes, at + 4);
        if (at + 8 + size > bytes.size()) return "Damaged WAV file: the chunk \"" + std::string(id) + "\" is cut short";
        format = format || id == "fmt ";
        data = data || id == "data";
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (!format || !data) return "Damaged WAV file: it has no sound format or no sound";
    return std::nullopt;
}

SoundEffectCache::SoundEffectCache(Decode decode, Release release)
    : decode_(std::move(decode)), release_(std::move(release)) {}

SoundEffectCache::~SoundEffectCache() {
    for (auto& [file, effect] : effects_)
        if (effect) release_(effect);
}

void* SoundEffectCache::Get(const std::filesystem::path& file) {
    if (const auto known = effects_.find(file); known != effects_.end()) return known->second;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    void* effect = nullptr;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // An oversized file is cached as nullptr without counting a read.
    if (!ec && size <= kLargestSoundEffectFile) {
        ++filesRead_;
        if (const auto bytes = ReadFileBytesWithin(file, kLargestSoundEffectFile); bytes && !WavDamage(*bytes))
            effect = decode_(*bytes);
    }
    effects_.emplace(file, effect);
    return effect;
}

}  // namespace mv::platform
