#pragma once
// The pictures of the map's still images (its Direct Paste NPCs). The map
// entry keeps them in MapImages without naming their picture slot, so the
// view keeps its own copy of each: Textures::picImages element n + 1 holds
// the picture of the n-th record. Filled once per map; the map entry and the
// map reset empty picImages, which makes the next draw fill it again.
#include <cstddef>

#include "state/game_state.h"
#include "state/textures.h"

namespace mv {

// The in-game record of a still image (MapImages holds them, each after
// ";"): 5 fields joined by ":".
namespace map_image {
inline constexpr std::size_t kRow = 0;
inline constexpr std::size_t kColumn = 1;
inline constexpr std::size_t kPicture = 2;
inline constexpr std::size_t kSpriteRow = 3;
inline constexpr std::size_t kAnimationColumn = 4;
inline constexpr std::size_t kFieldCount = 5;
}  // namespace map_image

// Fills picImages for the map's images unless it already holds one picture
// per record. A picture that cannot be read leaves its element empty: that
// image is not drawn. Nothing is reported (the map entry already refused
// images whose picture is missing).
void EnsureMapImagePictures(const LevelState& level, Textures& textures);

}  // namespace mv
