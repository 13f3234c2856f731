#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "platform/graphics/picture.h"
#include "state/game_state.h"
#include "state/textures.h"
#include "tests/world/world_view_fixture.h"
#include "world/transparent_draw.h"

namespace mv::test {
namespace {

using platform::Color;
using platform::Rgb;

enum Layer { Weapon, Body, Head, Boots, Gloves, Shield, LayerCount };

// Where each layer is opaque in every sprite, and its colour there: the red
// part names the layer, green and blue the direction and step.
std::optional<Color> LayerPixel(int layer, int d, int s, int x, int y) {
    const Color c = Rgb(10 * (layer + 1), 10 + d, 10 + s);
    switch (layer) {
        case Body: return y >= 10 && y < 40 ? std::optional(c) : std::nullopt;
        case Head: return y < 15 && x >= 4 && x < 20 ? std::optional(c) : std::nullopt;
        case Shield: return y >= 18 && y < 34 && x < 12 ? std::optional(c) : std::nullopt;
        case Weapon: return y >= 5 && y < 31 && x >= 14 ? std::optional(c) : std::nullopt;
        case Boots: return y >= 38 ? std::optional(c) : std::nullopt;
        case Gloves: return y >= 24 && y < 28 ? std::optional(c) : std::nullopt;
    }
    return std::nullopt;
}

// The figure as a painter would lay it: the last opaque layer in the
// drawing order of the direction, black where none is.
Color ExpectedPixel(const std::array<bool, LayerCount>& worn, int d, int s, int x, int y) {
    static const std::array<int, 6> kFrontOrder = {Weapon, Body, Head, Boots, Gloves, Shield};
    static const std::array<int, 6> kBackOrder = {Shield, Body, Head, Boots, Weapon, Gloves};
    const auto& order = (d == 0 || d == 2) ? kFrontOrder : kBackOrder;
    Color c = Rgb(0, 0, 0);
    for (int layer : order)
        if (worn[layer])
            if (auto p = LayerPixel(layer, d, s, x, y)) c = *p;
    return c;
}

class SpriteCompositionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Textures& t = GameTextures();
        QImage* sheets[LayerCount] = {&t.grossweapon, &t.grossbody,   &t.grosshead,
                                      &t.grossboots,  &t.grossgloves, &t.grossshield};
        for (int layer = 0; layer < LayerCount; ++layer)
            *sheets[layer] = PaintedSheet([layer](int d, int s, int x, int y) { return LayerPixel(layer, d, s, x, y); });
        Wear(true, true, true, true, true, true);
    }

    void Wear(bool weapon, bool body, bool head, bool boots, bool gloves, bool shield) {
        PlayerState& p = Game().Player;
        auto path = [](bool on, const char* name) { return GameValue::Text(on ? name : ""); };
        p.Weapon.PicturePath = path(weapon, "\\images\\weapons\\w.bmp");
        p.Armour.PicturePath = path(body, "\\images\\bodies\\b.bmp");
        p.Helmet.PicturePath = path(head, "\\images\\heads\\h.bmp");
        p.Boots.PicturePath = path(boots, "\\images\\boots\\b.bmp");
        p.Gloves.PicturePath = path(gloves, "\\images\\gloves\\g.bmp");
        p.Shield.PicturePath = path(shield, "\\images\\shields\\s.bmp");
        worn_ = {weapon, body, head, boots, gloves, shield};
    }

    // Every pixel of the twelve frames and their negatives against the model.
    void ExpectFramesMatchModel() {
        const Textures& t = GameTextures();
        for (int d = 0; d < 4; ++d)
            for (int s = 0; s < 3; ++s) {
                const int k = d + 4 * s;
                ASSERT_EQ(t.picdirorig[k].size(), QSize(24, 48));
                ASSERT_EQ(t.picdirneg[k].size(), QSize(24, 48));
                for (int y = 0; y < 48; ++y)
                    for (int x = 0; x < 24; ++x) {
                        const Color want = ExpectedPixel(worn_, d, s, x, y);
                        ASSERT_EQ(platform::GetPixel(t.picdirorig[k], x, y), want)
                            << "frame " << k << " at " << x << "," << y;
                        ASSERT_EQ(platform::GetPixel(t.picdirneg[k], x, y),
                                  want == Rgb(0, 0, 0) ? Rgb(255, 255, 255) : Rgb(0, 0, 0))
                            << "negative " << k << " at " << x << "," << y;
                    }
            }
    }

    std::array<bool, LayerCount> worn_{};
};

TEST_F(SpriteCompositionTest, LaysTheSixLayersInTheOrderOfEachDirection) {
    main_->UpdateCharacterPic();
    ExpectFramesMatchModel();

    // Where body and shield overlap: seen from behind the body, from the
    // front the shield; the weapon lies under the body from the front.
    const Textures& t = GameTextures();
    EXPECT_EQ(platform::GetPixel(t.picdirorig[1], 5, 20), *LayerPixel(Body, 1, 0, 5, 20));
    EXPECT_EQ(platform::GetPixel(t.picdirorig[0], 5, 20), *LayerPixel(Shield, 0, 0, 5, 20));
    EXPECT_EQ(platform::GetPixel(t.picdirorig[4], 20, 20), *LayerPixel(Body, 0, 1, 20, 20));
    EXPECT_EQ(platform::GetPixel(t.picdirorig[3], 20, 20), *LayerPixel(Weapon, 3, 0, 20, 20));
}

TEST_F(SpriteCompositionTest, ALayerWithoutPathIsLeftOutEverywhere) {
    main_->UpdateCharacterPic();
    Wear(true, true, true, true, true, false);
    main_->UpdateCharacterPic();  // also clears what the first composition drew
    ExpectFramesMatchModel();

    Wear(false, false, false, false, false, false);
    main_->UpdateCharacterPic();
    ExpectFramesMatchModel();  // all black, negatives all white
}

TEST_F(SpriteCompositionTest, OnlyExactBlackIsTransparent) {
    // Two pixels inside the body: exactly black, and RGB 1, 1, 1.
    GameTextures().grossbody = PaintedSheet([](int d, int s, int x, int y) -> std::optional<Color> {
        if (y == 12 && x == 5) return Rgb(0, 0, 0);
        if (y == 12 && x == 6) return Rgb(1, 1, 1);
        return LayerPixel(Body, d, s, x, y);
    });
    Wear(false, true, false, false, false, false);
    main_->UpdateCharacterPic();

    const Textures& t = GameTextures();
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(platform::GetPixel(t.picdirneg[k], 5, 12), Rgb(255, 255, 255)) << k;
        EXPECT_EQ(platform::GetPixel(t.picdirneg[k], 6, 12), Rgb(0, 0, 0)) << k;
    }
    // Drawn on a floor, the black pixel lets the floor through.
    platform::Picture floor = platform::NewPicture(24, 48, Rgb(60, 120, 60));
    DrawTransparent(floor, 0, 0, 24, 48, t.picdirorig[0], 0, 0, t.picdirneg[0], 0, 0);
    EXPECT_EQ(platform::GetPixel(floor, 5, 12), Rgb(60, 120, 60));
    EXPECT_EQ(platform::GetPixel(floor, 6, 12), Rgb(1, 1, 1));
    EXPECT_EQ(platform::GetPixel(floor, 7, 12), *LayerPixel(Body, 0, 0, 7, 12));
}

TEST_F(SpriteCompositionTest, ALayerAloneTouchesOnlyItsDirectionsFrames) {
    Wear(false, false, false, false, false, true);
    main_->UpdateCharacterPic();  // shield only
    const Textures& t = GameTextures();
    std::array<QImage, 12> framesBefore, negativesBefore;
    for (int k = 0; k < 12; ++k) {
        framesBefore[k] = t.picdirorig[k].copy();
        negativesBefore[k] = t.picdirneg[k].copy();
    }

    Wear(false, true, false, false, false, false);
    main_->DrawBody(2);

    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(t.picdirneg[k], negativesBefore[k]) << "negative " << k;
        if (k % 4 != 2) {
            EXPECT_EQ(t.picdirorig[k], framesBefore[k]) << "frame " << k;
            continue;
        }
        // The body covers the shield where both are opaque; elsewhere the
        // shield stays.
        EXPECT_EQ(platform::GetPixel(t.picdirorig[k], 5, 20), *LayerPixel(Body, 2, k / 4, 5, 20));
        EXPECT_EQ(platform::GetPixel(t.picdirorig[k], 5, 33), *LayerPixel(Body, 2, k / 4, 5, 33));
        EXPECT_EQ(platform::GetPixel(t.picdirorig[k], 5, 2), Rgb(0, 0, 0));
    }

    // A direction outside 0 to 3 and an empty path draw nothing.
    main_->DrawBody(4);
    main_->DrawBody(-1);
    Game().Player.Armour.PicturePath = GameValue::Text("");
    main_->DrawBody(0);
    EXPECT_EQ(t.picdirorig[0], framesBefore[0]);
}

}  // namespace
}  // namespace mv::test
