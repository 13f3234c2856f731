#pragma once
// Files larger than memory for the tests of the readers' bounds, and the
// peak memory the test program has taken. A sparse file takes no disk.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>

#include "formats/free_memory.h"

namespace mv::test {

// Larger than the memory free, twice over, and no less than 64 GB.
inline std::uintmax_t SizeLargerThanMemory() {
    return std::max<std::uintmax_t>(std::uintmax_t{64} << 30, 2 * AvailableMemoryBytes());
}

// A sparse file of `size` bytes beginning with `head`.
inline void WriteSparseFile(const std::filesystem::path& file, const std::string& head, std::uintmax_t size) {
    std::ofstream(file, std::ios::binary) << head;
    std::filesystem::resize_file(file, size);
}

// The most memory the program has held so far, in kilobytes.
inline long PeakMemoryKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace mv::test
