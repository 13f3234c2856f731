/*
 * Holds the single program-wide picture store and the helpers that grow or trim its NPC slot list;
 * ResetTextures replaces the whole store with a fresh one.
 */
#include "state/textures.h"

#include <utility>

namespace mv {

void Textures::RemoveSlotPictures() {
    picNPCs.resize(1);
    picImages.resize(1);
}

void Textures::SetSlotPicture(int slot, QImage picture) {
    if (slot < 0) return;
    if (static_cast<std::size_t>(slot) >= picNPCs.size()) picNPCs.resize(slot + 1);
    picNPCs[slot] = std::move(picture);
}

Textures& GameTextures() {
    static Textures textures;
    return textures;
}

void ResetTextures() { GameTextures() = Textures{}; }

}  // namespace mv
