#pragma once
#include "tools/assetgen/output_folder.h"

namespace mv::assetgen {

// The ground-item icon, the level editor's marker icons and the night
// overlay, each beside its mask.
void WriteMapPictures(OutputFolder& out);

}  // namespace mv::assetgen
