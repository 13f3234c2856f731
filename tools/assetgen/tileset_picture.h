#pragma once
#include <QImage>

namespace mv::assetgen {

// The default tileset picture: 1200 x 1200, 50 x 50 tiles of 24 x 24, laid
// out as tileset_layout.h says.
QImage DefaultTilesetPicture();

}  // namespace mv::assetgen
