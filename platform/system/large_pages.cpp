/*
 * Hands out memory in large-page-aligned blocks mapped straight from the system, and pools small
 * pieces inside such blocks. MapLargePageBlock maps one large page more than needed and unmaps the
 * slack on both sides, so the block starts on a page boundary. The pool carves 64-byte-rounded
 * pieces from its current block under one mutex, and keeps pieces given back in per-size lists for
 * reuse.
 */
#include "platform/system/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace mv::platform {

namespace {
// Rounds up to a multiple of 2 MB, so 3 MB gives 4 MB and 0 gives 0; it is also applied to an
// address to find the next boundary.
std::size_t WholePages(std::size_t bytes) { return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes; }
}  // namespace

void* MapLargePageBlock(std::size_t bytes) {
    const std::size_t size = WholePages(bytes);
    // Mapped a large page longer, then trimmed to start on one.
    const std::size_t span = size + kLargePageBytes;
    void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = WholePages(start);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t end = aligned + size;
    if (start + span > end) ::munmap(reinterpret_cast<void*>(end), start + span - end);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // refused where not offered
#endif
    return reinterpret_cast<void*>(aligned);
}

void UnmapLargePageBlock(void* block, std::size_t bytes) {
    if (block != nullptr) ::munmap(block, WholePages(bytes));
}

namespace {

struct PiecePool {
    std::mutex lock;
    char* next = nullptr;  // the free part of the block being laid into
    std::size_t left = 0;
    std::unordered_map<std::size_t, std::vector<void*>> givenBack;  // by size
};

PiecePool& Pool() {
    static auto* pool = new PiecePool;  // outlives every grid, even static ones
    return *pool;
}

std::size_t PieceSize(std::size_t bytes) { return (bytes + 63) / 64 * 64; }

}  // namespace

void* TakePooledPiece(std::size_t bytes) {
    const std::size_t size = PieceSize(bytes);
    // Without large pages, each piece is its own 64-byte-aligned heap allocation, freed directly
    // by GivePooledPiece.
    if constexpr (!kLargePagesInUse) return ::operator new(size, std::align_val_t{64}, std::nothrow);
    PiecePool& pool = Pool();
    std::lock_guard guard(pool.lock);
    if (auto it = pool.givenBack.find(size); it != pool.givenBack.end() && !it->second.empty()) {
        void* piece = it->second.back();
        it->second.pop_back();
        return piece;
    }
    // A piece over a quarter of a block gets a block of its own; when given back, it goes into the
    // list for its size rather than being unmapped.
    if (size > kLargePageBytes / 4) return MapLargePageBlock(size);
    if (pool.left < size) {
        // The rest of the old block stays unused.
        pool.next = static_cast<char*>(MapLargePageBlock(kLargePageBytes));
        pool.left = pool.next != nullptr ? kLargePageBytes : 0;
        if (pool.next == nullptr) return nullptr;
    }
    void* piece = pool.next;
    pool.next += size;
    pool.left -= size;
    return piece;
}

void GivePooledPiece(void* piece, std::size_t bytes) {
    if (piece == nullptr) return;
    if constexpr (!kLargePagesInUse) {
        ::operator delete(piece, std::align_val_t{64});
        return;
    }
    PiecePool& pool = Pool();
    std::lock_guard guard(pool.lock);
    // The key is the rounded size, so it matches TakePooledPiece's lookup only when the same bytes
    // are passed.
    pool.givenBack[PieceSize(bytes)].push_back(piece);
}

}  // namespace mv::platform
