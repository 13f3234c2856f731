// Any bytes through the reader of a save's record, which every save into a
// folder reads before it writes: what it takes names only plain files of the
// save's folders, each once in its folder, within its bounds, and writes back
// as it was read.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "formats/save_record.h"
#include "formats/temporary_files.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto record = mv::ParseSaveRecord(bytes, &why);
    if (!record) {
        Require(!why.empty());
        return 0;
    }
    Require(record->copy < record->ways.size() && record->ways.size() <= mv::kSaveRecordMaxFolders);
    Require(!record->entries.empty() && record->entries.size() <= mv::kSaveRecordMaxEntries);
    std::set<std::pair<std::size_t, std::string>> names;
    for (const mv::SaveRecordEntry& e : record->entries) {
        Require(e.folder < record->ways.size());
        Require(mv::IsPlainFileName(e.target));
        Require(mv::IsWritersTemporaryName(e.temporary));
        Require(e.kept.empty() || mv::IsKeptName(e.kept));
        for (const std::string& name : {e.target, e.temporary, e.kept, mv::KeptNameOnceInPlace(e.kept)})
            Require(name.empty() || names.emplace(e.folder, name).second);
    }
    Require(mv::SaveRecordBytes(*record) == bytes);
    return 0;
}
