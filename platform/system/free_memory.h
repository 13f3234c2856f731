#pragma once
// How much more memory the program may take now: what the system reports
// available (free, and what it can give back at once), no more than what is
// left under the memory limit of the program's control group or its
// address-space limit. Memory promised is not memory had: a picture of more
// bytes than this is made at once but its filling runs the system out of
// memory, so whatever would make one that large asks here first.
#include <cstdint>

namespace mv::platform {

std::uint64_t AvailableMemoryBytes();

}  // namespace mv::platform
