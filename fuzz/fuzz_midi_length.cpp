// Any bytes through the MIDI length reader: a length, when there is one, is
// never negative.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/media/midi_length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto length = mv::platform::MidiLengthMs(std::string_view(reinterpret_cast<const char*>(data), size));
    if (length) Require(*length >= 0);
    return 0;
}
