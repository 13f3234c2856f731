#pragma once
// A program folder for tests that put pieces on: a piece is worn only when
// its sheet picture loads, so the folder holds a small picture at every
// default sheet of the six slots and at each path a test names.
#include <initializer_list>
#include <string>

#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "tests/platform/system/scratch_folder.h"

namespace mv::test {

class WornPictures {
public:
    explicit WornPictures(std::initializer_list<const char*> storedPaths = {}) {
        for (const char* path : {"\\images\\weapons\\defaultweapon.bmp", "\\images\\bodies\\defaultbody.bmp",
                                 "\\images\\shields\\defaultshield.bmp", "\\images\\heads\\defaulthead.bmp",
                                 "\\images\\boots\\defaultboots.bmp", "\\images\\gloves\\defaultgloves.bmp"})
            Add(path);
        for (const char* path : storedPaths) Add(path);
    }

    // A 144 x 192 sheet at the stored path ("\images\weapons\x.bmp").
    void Add(std::string storedPath) {
        for (char& c : storedPath)
            if (c == '\\') c = '/';
        const auto file = folder_.Path() / storedPath.substr(1);
        std::filesystem::create_directories(file.parent_path());
        platform::SaveBitmap(platform::NewPicture(144, 192, platform::Rgb(10, 20, 30)), file);
    }

private:
    ScratchFolder folder_;
};

}  // namespace mv::test
