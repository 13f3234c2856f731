#pragma once
// Memory for the pixels of pictures read from files, in large-page blocks
// (platform/system/large_pages.h): decoding a tileset picture in a fresh
// process then costs the decoding, not a fault for every 4 KB written.
// Pictures smaller than a block share one, which is given back when the last
// of them goes.
#include "platform/graphics/picture.h"

namespace mv::platform {

// A w x h RGB32 picture whose pixels the caller writes, every one, before
// reading any. Null when w or h is below 1 or the memory cannot be had.
Picture UnsetPicture(int w, int h);

}  // namespace mv::platform
