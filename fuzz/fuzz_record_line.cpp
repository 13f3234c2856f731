// Any bytes through the record-line reader. Besides not crashing, what the
// writer makes of the items must read back as the same items and be written
// the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/record_line.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto items = mv::ParseAllRecordItems(bytes, 64);
    for (std::size_t count : {std::size_t{1}, std::size_t{12}, std::size_t{17}}) {
        const auto some = mv::ParseRecordLine(bytes, count);
        Require(some.has_value() == (items.size() >= count));
    }
    for (const mv::RecordItem& item : items) {
        (void)item.AsText();
        (void)item.AsValue().asNumber();
    }
    // A file of one empty item is written as a bare line end, which holds no
    // item at all: the one form that cannot come back.
    if (items.size() == 1 && items[0].kind == mv::RecordItem::Kind::Empty) return 0;
    const std::string written = mv::FormatRecordLine(items);
    const auto again = mv::ParseAllRecordItems(written, 64);
    Require(again.size() == items.size());
    for (std::size_t i = 0; i < items.size(); ++i) Require(again[i].AsValue().kind() == items[i].AsValue().kind());
    Require(mv::FormatRecordLine(again) == written);
    return 0;
}
