#pragma once
#include "tools/assetgen/output_folder.h"

namespace mv::assetgen {

// The equipment layer sheets (defaults, empty layers and the pieces the
// equipment list uses) and the NPC sheets.
void WriteFigurePictures(OutputFolder& out);

}  // namespace mv::assetgen
