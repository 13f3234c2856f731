#include "platform/graphics/picture_memory.h"

#include <mutex>

#include "platform/system/large_pages.h"

namespace mv::platform {

namespace {

// Pictures of at least half a large page get blocks of their own; smaller
// ones share.
constexpr std::size_t kOwnBlockFrom = kLargePageBytes / 2;
// Small pictures gain nothing from large pages and take ordinary memory; so do
// pictures too large to be worth a block (their size is refused as before).
constexpr std::size_t kBlocksFrom = 64 * 1024;
constexpr std::size_t kBlocksBelow = std::size_t{1} << 30;

struct PictureBlock {
    char* base = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
    int pictures = 0;
};

// Kept past the end of the program: cached pictures go at its very end.
std::mutex& Lock() {
    static auto* lock = new std::mutex;
    return *lock;
}
PictureBlock* gShared = nullptr;  // the block small pictures are being laid into

PictureBlock* MapBlock(std::size_t size) {
    void* base = MapLargePageBlock(size);
    return base != nullptr ? new PictureBlock{static_cast<char*>(base), size} : nullptr;
}

void UnmapBlock(PictureBlock* block) {
    UnmapLargePageBlock(block->base, block->size);
    delete block;
}

// The picture's cleanup: its block goes with its last picture, unless small
// pictures are still being laid into it.
void ReleasePicture(void* info) {
    auto* block = static_cast<PictureBlock*>(info);
    std::lock_guard lock(Lock());
    if (--block->pictures == 0 && block != gShared) UnmapBlock(block);
}

// Room for `bytes` (rounded to a cache line), in a block of its own or in the
// shared one; the block counts the picture.
char* Reserve(std::size_t bytes, PictureBlock** into) {
    std::lock_guard lock(Lock());
    const std::size_t rounded = (bytes + 63) / 64 * 64;
    PictureBlock* block = nullptr;
    char* at = nullptr;
    if (rounded >= kOwnBlockFrom) {
        block = MapBlock(rounded);
        if (block == nullptr) return nullptr;
        at = block->base;
    } else {
        if (gShared == nullptr || gShared->size - gShared->used < rounded) {
            PictureBlock* full = gShared;
            gShared = MapBlock(kLargePageBytes);
            if (full != nullptr && full->pictures == 0) UnmapBlock(full);
            if (gShared == nullptr) return nullptr;
        }
        block = gShared;
        at = block->base + block->used;
        block->used += rounded;
    }
    ++block->pictures;
    *into = block;
    return at;
}

}  // namespace

Picture UnsetPicture(int w, int h) {
    if (w < 1 || h < 1) return Picture();
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (!kLargePagesInUse || bytes < kBlocksFrom || bytes >= kBlocksBelow || w > (1 << 28))
        return Picture(w, h, QImage::Format_RGB32);
    PictureBlock* block = nullptr;
    char* at = Reserve(bytes, &block);
    if (at == nullptr) return Picture(w, h, QImage::Format_RGB32);
    Picture picture(reinterpret_cast<uchar*>(at), w, h, static_cast<qsizetype>(w) * 4, QImage::Format_RGB32,
                    ReleasePicture, block);
    if (picture.isNull()) ReleasePicture(block);
    return picture;
}

}  // namespace mv::platform
