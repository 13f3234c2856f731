#include "formats/free_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

namespace mv {

namespace {

// The first whole number of a small system file ("max" and the like give none).
std::optional<std::uint64_t> NumberInFile(const char* path) {
    std::ifstream in(path);
    std::uint64_t value = 0;
    if (!(in >> value)) return std::nullopt;
    return value;
}

// "MemAvailable:" of /proc/meminfo, in bytes.
std::optional<std::uint64_t> SystemAvailable() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (in >> key >> kilobytes) {
        std::getline(in, unit);
        if (key == "MemAvailable:") return kilobytes * 1024;
    }
    return std::nullopt;
}

// What the control group's limit leaves, as the program sees its own group
// (version 2, then version 1).
std::optional<std::uint64_t> GroupLeft() {
    const struct {
        const char* limit;
        const char* used;
    } groups[] = {
        {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory.current"},
        {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "/sys/fs/cgroup/memory/memory.usage_in_bytes"},
    };
    for (const auto& g : groups) {
        const std::optional<std::uint64_t> limit = NumberInFile(g.limit);
        const std::optional<std::uint64_t> used = NumberInFile(g.used);
        if (limit && used) return *limit > *used ? *limit - *used : 0;
    }
    return std::nullopt;
}

}  // namespace

std::uint64_t AvailableMemoryBytes() {
    std::uint64_t bytes = 0;
    if (const std::optional<std::uint64_t> system = SystemAvailable()) {
        bytes = *system;
    } else {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0) bytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
    if (const std::optional<std::uint64_t> group = GroupLeft()) bytes = std::min(bytes, *group);
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        bytes = std::min<std::uint64_t>(bytes, limit.rlim_cur);
    return bytes;
}

namespace {

// What is always held without asking: the largest data files and pictures of
// an adventure are a few megabytes.
constexpr std::uint64_t kAlwaysHeldBytes = std::uint64_t{16} << 20;

}  // namespace

bool MemoryCanHold(std::uint64_t bytes) {
    return bytes <= kAlwaysHeldBytes || bytes <= AvailableMemoryBytes();
}

}  // namespace mv
