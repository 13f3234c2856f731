#pragma once
// Memory in blocks aligned to the system's large pages (2 MB) and marked
// for them. The first write to fresh memory faults once per page, and in a
// fresh process those faults are most of the cost of filling a large picture
// or a map's grids; where large pages are offered, a block faults once per
// 2 MB. Where they are not, the block is ordinary memory.
#include <cstddef>

namespace mv::platform {

inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// Whether the blocks below are in use: under the address sanitizer every
// piece and picture is ordinary memory, so that it still sees a write past
// a row or a picture.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kLargePagesInUse = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kLargePagesInUse = false;
#else
inline constexpr bool kLargePagesInUse = true;
#endif
#else
inline constexpr bool kLargePagesInUse = true;
#endif

// A zeroed block of `bytes` rounded up to a whole number of large pages, or
// nullptr when the system refuses the memory.
void* MapLargePageBlock(std::size_t bytes);

// Gives back a block from MapLargePageBlock of the same `bytes`.
void UnmapLargePageBlock(void* block, std::size_t bytes);

}  // namespace mv::platform

namespace mv::platform {

// Pieces of memory laid side by side into shared large-page blocks: for
// many equal pieces made together (the rows of a map's grids). A piece given
// back is kept for the next piece of its size, never returned to the
// system. What a piece holds when taken is not set. nullptr when the system
// refuses the memory.
void* TakePooledPiece(std::size_t bytes);
void GivePooledPiece(void* piece, std::size_t bytes);

}  // namespace mv::platform
