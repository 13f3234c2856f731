/*
 * Builds the map view's list of still-image pictures. Element 0 is kept as it is, and each
 * MapImages record appends one picture, read through the picture cache from the record's picture
 * field with the spaces around it trimmed.
 */
#include "world/map_image_pictures.h"

#include <string_view>

#include "formats/separated_fields.h"
#include "platform/system/stored_path.h"
#include "state/picture_cache.h"

namespace mv {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

void EnsureMapImagePictures(const LevelState& level, Textures& textures) {
    const std::vector<std::string_view> records = SplitSkippingEmpty(level.MapImages, ';');
    // A list one longer than the record count counts as filled, so later draws load nothing.
    // Example: 3 records and 4 elements returns at once.
    if (textures.picImages.size() == records.size() + 1) return;
    textures.picImages.resize(1);
    for (std::string_view record : records) {
        QImage picture;
        if (const auto file = platform::ResolveStoredPath(TrimBlanks(PieceAt(record, ':', map_image::kPicture)))) {
            if (auto loaded = LoadCachedPicture(*file)) picture = std::move(*loaded);
        }
        textures.picImages.push_back(std::move(picture));
    }
}

}  // namespace mv
