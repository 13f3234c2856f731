#pragma once
// How much more memory the program may take now: what the system reports
// available (free, and what it can give back at once), no more than what is
// left under the memory limit of the program's control group or its
// address-space limit. Memory promised is not memory had: a picture or a
// file's bytes of more than this are promised at once, but filling them runs
// the system out of memory, so whatever would take that much asks here first.
#include <cstdint>

namespace mv {

std::uint64_t AvailableMemoryBytes();

// Whether `bytes` more can be taken now. A few megabytes always can: only a
// larger amount asks the system (AvailableMemoryBytes), so reading the
// many small files of the game costs no system query.
bool MemoryCanHold(std::uint64_t bytes);

}  // namespace mv
