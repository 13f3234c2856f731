// Any bytes through the saved-game reader. What the writer makes of a save
// must read back and be written the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/save_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto save = mv::ParseSaveFile(bytes);
    if (!save) return 0;
    (void)save->character.savedVantor();
    const std::string written = mv::FormatSaveFile(*save);
    const auto again = mv::ParseSaveFile(written);
    Require(again.has_value());
    // The first writing may change a double quote into an apostrophe; from
    // then on the save holds still.
    Require(mv::FormatSaveFile(*again) == written);
    Require(*mv::ParseSaveFile(written) == *again);
    return 0;
}
