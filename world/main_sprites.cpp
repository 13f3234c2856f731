// The player's figure composed from the six worn equipment pictures.
#include <array>
#include <string>

#include "state/game_state.h"
#include "state/main_window.h"
#include "state/textures.h"
#include "world/sprite_composer.h"

namespace mv {

namespace {

// Reads the worn item's picture path as text and draws that one layer from the given sheet onto
// picdirorig, at the position X.
void DrawPlayerLayer(const QImage& sheet, const GameValue& path, int X) {
    const std::string text = path.asText();
    DrawFigureLayer(GameTextures().picdirorig, FigureLayer{&sheet, text}, X);
}

}  // namespace

// Each Draw method pairs one equipment sheet with the matching worn item's picture path. Only
// picdirorig is drawn on here, while UpdateCharacterPic passes picdirneg to ComposeFigure as well.
void Main::DrawBody(int X) { DrawPlayerLayer(GameTextures().grossbody, Game().Player.Armour.PicturePath, X); }
void Main::DrawHead(int X) { DrawPlayerLayer(GameTextures().grosshead, Game().Player.Helmet.PicturePath, X); }
void Main::DrawShield(int X) { DrawPlayerLayer(GameTextures().grossshield, Game().Player.Shield.PicturePath, X); }
void Main::DrawBoots(int X) { DrawPlayerLayer(GameTextures().grossboots, Game().Player.Boots.PicturePath, X); }
void Main::DrawGloves(int X) { DrawPlayerLayer(GameTextures().grossgloves, Game().Player.Gloves.PicturePath, X); }
void Main::DrawWeapon(int X) { DrawPlayerLayer(GameTextures().grossweapon, Game().Player.Weapon.PicturePath, X); }

// Builds the whole figure in one pass rather than calling the six Draw methods one by one.
void Main::UpdateCharacterPic() {
    Textures& t = GameTextures();
    const PlayerState& p = Game().Player;
    // Indexed by SheetLayer: weapon, body, head, boots, gloves, shield.
    const std::array<std::string, kSheetLayerCount> paths = {
        p.Weapon.PicturePath.asText(), p.Armour.PicturePath.asText(), p.Helmet.PicturePath.asText(),
        p.Boots.PicturePath.asText(),  p.Gloves.PicturePath.asText(), p.Shield.PicturePath.asText()};
    // Each layer takes the path at the same index as its sheet, so the two lists must stay in the
    // same SheetLayer order; swapping one entry would dress a sheet with another item's picture.
    const FigureLayers layers = {FigureLayer{&t.grossweapon, paths[0]}, FigureLayer{&t.grossbody, paths[1]},
                                 FigureLayer{&t.grosshead, paths[2]},   FigureLayer{&t.grossboots, paths[3]},
                                 FigureLayer{&t.grossgloves, paths[4]}, FigureLayer{&t.grossshield, paths[5]}};
    // Both picdirorig and picdirneg are given here, so the figure and its second picture come from
    // the same layers.
    ComposeFigure(layers, t.picdirorig, t.picdirneg);
}

}  // namespace mv
