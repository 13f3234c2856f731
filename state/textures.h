#pragma once
// The picture store: every picture the game side copies from. Element 0 of
// picNPCs and picImages always exists; the map entry adds one element per
// picture slot of the map's NPCs, images and followers, and a map reset
// removes them again.
#include <array>
#include <vector>

#include <QImage>

namespace mv {

struct Textures {
    QImage picTilesT;                // the tileset picture, 1200 x 1200
    std::vector<QImage> picNPCs{1};  // one picture per picture slot
    std::vector<QImage> picImages{1};
    QImage picPNPC;                  // the player's single picture
    std::array<QImage, 12> picdirorig;  // the player's composed frames, 24 x 48
    std::array<QImage, 12> picdirneg;   // and their negatives
    QImage grossbody, grosshead, grossshield, grossboots, grossgloves, grossweapon;
    QImage tempstoreorig;            // scratch for the ground-item icon

    // Removes every picture element but element 0 of picNPCs and picImages.
    void RemoveSlotPictures();
    // Puts `picture` into NPC picture slot `slot`, creating the element when
    // it does not exist yet.
    void SetSlotPicture(int slot, QImage picture);
};

// The program-wide picture store.
Textures& GameTextures();
// Empties the whole store (tests).
void ResetTextures();

}  // namespace mv
