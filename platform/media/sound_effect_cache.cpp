#include "platform/media/sound_effect_cache.h"

#include <system_error>

#include "formats/record_line.h"

namespace mv::platform {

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
    if (!ec && size <= kLargestSoundEffectFile) {
        ++filesRead_;
        if (const auto bytes = ReadFileBytes(file); bytes && bytes->size() <= kLargestSoundEffectFile)
            effect = decode_(*bytes);
    }
    effects_.emplace(file, effect);
    return effect;
}

}  // namespace mv::platform
