#pragma once
// Composing the map view's picture off screen: the tiles of the view
// window, the map's still images, the NPCs and the player in row order, and
// the night shading. Reads the game state and the picture store; draws only
// into the picture it is given.
#include <string_view>

#include "platform/graphics/picture.h"
#include "state/game_state.h"
#include "state/textures.h"
#include "world/transparent_draw.h"
#include "world/view_window.h"

namespace mv {

// The night shading picture: the overlay at (0, 0) and its negative at
// (434, 0), each one column and two rows larger than the view.
inline constexpr int kNightWidth = 433;
inline constexpr int kNightHeight = 410;
inline constexpr int kNightNegativeX = 434;

// Copies the 24 x 24 tile that the tile cell "sx|sy" names from the tileset
// to (x, y) of the view. False, drawing nothing, when the text is not of
// that form.
bool DrawTileCell(platform::Picture& view, int x, int y, std::string_view tileCell,
                  const platform::Picture& tileset);

// Clears the view to black and draws the tile of every cell of the window.
void DrawMapTiles(platform::Picture& view, const ViewWindow& window, const TileGrid& tiles,
                  const platform::Picture& tileset);

// The still images (MapImages, their pictures in Textures::picImages from
// element 1 on), then the visible NPCs and the player in row order, top to
// bottom, each row in list order with the player last. A figure is 24 x 48
// pixels standing on its cell, its upper half over the cell above. With a
// clip rectangle only the part of each figure inside it is drawn.
void DrawMapFigures(platform::Picture& view, const ViewWindow& window, const GameState& game,
                    const Textures& textures, const PixelRect* clip = nullptr);

// By night, on a map marked for night.
bool NightShadesMap(const GameState& game);

// Lays the night shading over the whole view.
void DrawNight(platform::Picture& view, const platform::Picture& night);

// Steps tiles, figures and night of one draw.
void ComposeMapView(platform::Picture& view, const ViewWindow& window, const GameState& game,
                    const Textures& textures, const platform::Picture& night);

}  // namespace mv
