/*
 * Tests NpcFigure, which builds an NPC's walking frames from six layer pictures and gives each
 * frame a negative mask. The fixture writes small layer sheets into a test asset folder, calls
 * SetDefaults, and composes the figure once. The tests then change one part by setting ChangeTo
 * and calling Update(part), or clear a part and call UpdateCharacter, or step the walk with Tick.
 * Update and UpdateCharacter return an empty optional on success and an error text on failure, and
 * Sheet lays every frame beside its negative in one picture.
 */
#include <gtest/gtest.h>

#include "creators/npc_figure.h"
#include "platform/graphics/bitmap_file.h"
#include "tests/creators/asset_folder.h"

namespace mv {
namespace {

using platform::Rgb;

// Six layer sheets: every layer covers the frame pixel (5, 5); the weapon
// and the shield also cover pixels only they reach.
class NpcFigureTest : public test::AssetFolder {
protected:
    // Each test starts from a composed default figure, so the frames hold pixels before any test
    // reads them.
    void SetUp() override {
        AssetFolder::SetUp();
        // Read as left, top, width and height, each rectangle covers (5,5). The weapon's 19x1
        // strip alone reaches (20,5), and nothing reaches (20,30), which the negative tests rely
        // on.
        WritePicture("\\images\\heads\\defaulthead.bmp", test::LayerSheet(Rgb(200, 0, 0), 0, 0, 10, 10));
        WritePicture("\\images\\bodies\\defaultbody.bmp", test::LayerSheet(Rgb(0, 200, 0), 2, 2, 10, 20));
        WritePicture("\\images\\gloves\\defaultgloves.bmp", test::LayerSheet(Rgb(0, 0, 200), 4, 4, 2, 2));
        WritePicture("\\images\\boots\\defaultboots.bmp", test::LayerSheet(Rgb(9, 9, 9), 5, 5, 1, 40));
        WritePicture("\\images\\weapons\\defaultweapon.bmp", test::LayerSheet(Rgb(1, 1, 1), 5, 5, 19, 1));
        WritePicture("\\images\\shields\\defaultshield.bmp", test::LayerSheet(Rgb(250, 250, 0), 5, 5, 1, 1));
        // A zero-sized sheet, used as the head's empty picture: a head drawn from it leaves (20,1)
        // black.
        WritePicture("\\images\\heads\\empty.bmp", test::LayerSheet(Rgb(0, 0, 0), 0, 0, 0, 0));
        // The 24x3 band reaches (20,1), which the 10x10 default head misses, so a frame shows
        // whether the helm or the empty head is drawn.
        WritePicture("\\images\\heads\\helm.bmp", test::LayerSheet(Rgb(100, 100, 100), 0, 0, 24, 3));
        figure.SetDefaults();
        // An error text here would mean the default pictures were not read, and every test below
        // would read stale frames.
        ASSERT_FALSE(figure.UpdateCharacter());
    }
    NpcFigure figure;
};

TEST_F(NpcFigureTest, LayersFollowTheGameOrderAndTheSheetHoldsFramesBesideNegatives) {
    // Down draws the shield last, up draws it first (the gloves cover it there).
    EXPECT_EQ(platform::GetPixel(figure.frames[0], 5, 5), Rgb(250, 250, 0));
    // Frame 0 and frame 1 are the same step in two directions, so only the layer order differs
    // between them at (5,5).
    EXPECT_EQ(platform::GetPixel(figure.frames[1], 5, 5), Rgb(0, 0, 200));
    // The weapon's dark grey is opaque: its negative is black there.
    EXPECT_EQ(platform::GetPixel(figure.frames[4], 20, 5), Rgb(1, 1, 1));
    // Any layer's opaque pixel turns the negative black, even one as dark as Rgb(1,1,1).
    EXPECT_EQ(platform::GetPixel(figure.negatives[4], 20, 5), Rgb(0, 0, 0));
    // (20,30) lies below the body (rows 2 to 21) and right of the boots (column 5), so no layer
    // covers it and the negative stays white.
    EXPECT_EQ(platform::GetPixel(figure.negatives[4], 20, 30), Rgb(255, 255, 255));

    const platform::Picture sheet = figure.Sheet();
    // The frames are 24x48: three steps of a frame plus its negative give 3*48 = 144 across, and
    // four directions give 4*48 = 192 down.
    ASSERT_EQ(sheet.size(), QSize(144, 192));
    for (int d = 0; d < 4; ++d) {
        for (int s = 0; s < 3; ++s) {
            // Frames are numbered direction first: direction 3 at step 2 is frame 3 + 4*2 = 11.
            const int f = d + 4 * s;
            for (int y = 0; y < 48; y += 7) {
                for (int x = 0; x < 24; x += 5) {
                    // The frame sits at column 48*s and its negative at 48*s + 24, in row 48*d.
                    // Every fifth column and seventh row is sampled.
                    EXPECT_EQ(platform::GetPixel(sheet, 48 * s + x, 48 * d + y), platform::GetPixel(figure.frames[f], x, y));
                    EXPECT_EQ(platform::GetPixel(sheet, 48 * s + 24 + x, 48 * d + y),
                              platform::GetPixel(figure.negatives[f], x, y));
                }
            }
        }
    }
}

// Update with nothing browsed takes the part off the figure: it is drawn
// with its empty-part picture and holds that path.
TEST_F(NpcFigureTest, UpdateWithoutAPickEmptiesThePart) {
    // The helm goes on first so that emptying the head visibly turns (20,1) from grey to black.
    figure.ChangeTo = "\\images\\heads\\helm.bmp";
    ASSERT_FALSE(figure.Update(0));
    ASSERT_EQ(platform::GetPixel(figure.frames[2], 20, 1), Rgb(100, 100, 100));
    // Empty pictures for the body, gloves and boots are written so that emptying those parts can
    // succeed. The head's empty picture was written in SetUp.
    for (const char* empty : {"\\images\\bodies\\empty.bmp", "\\images\\gloves\\empty.bmp", "\\images\\boots\\empty.bmp"})
        WritePicture(empty, test::LayerSheet(Rgb(0, 0, 0), 0, 0, 0, 0));
    // A cleared ChangeTo means nothing was browsed, so Update takes the part off the figure.
    figure.ChangeTo.clear();
    for (int part = 0; part < 6; ++part) {
        bool applied = false;
        EXPECT_FALSE(figure.Update(part, &applied));
        EXPECT_TRUE(applied);
        EXPECT_EQ(figure.Parts[static_cast<std::size_t>(part)], kNpcEmptyPictures[static_cast<std::size_t>(part)]);
    }
    EXPECT_EQ(figure.Parts[0], "\\images\\heads\\empty.bmp");
    EXPECT_EQ(platform::GetPixel(figure.frames[2], 20, 1), Rgb(0, 0, 0));
    // No part selected: nothing happens.
    bool applied = true;
    // -1 selects no part. Update returns no error and leaves applied false instead of keeping its
    // old value.
    EXPECT_FALSE(figure.Update(-1, &applied));
    EXPECT_FALSE(applied);
}

TEST_F(NpcFigureTest, APickedPartIsDrawnAndAnEmptyPartTakesItsEmptyPicture) {
    figure.ChangeTo = "\\images\\heads\\helm.bmp";
    bool applied = false;
    ASSERT_FALSE(figure.Update(0, &applied));
    EXPECT_TRUE(applied);
    EXPECT_EQ(platform::GetPixel(figure.frames[2], 20, 1), Rgb(100, 100, 100));

    // Clearing the stored path directly, rather than through Update, shows that UpdateCharacter
    // itself puts the empty-part picture in place.
    figure.Parts[0].clear();
    ASSERT_FALSE(figure.UpdateCharacter());
    EXPECT_EQ(figure.Parts[0], "\\images\\heads\\empty.bmp");
    EXPECT_EQ(platform::GetPixel(figure.frames[2], 20, 1), Rgb(0, 0, 0));
}

TEST_F(NpcFigureTest, AnUnreadablePictureStopsBeforeTheComposition) {
    // The frames are copied before the failing update so that the test can later show that the
    // composition never ran.
    const FigureFrames frames = figure.frames;
    figure.ChangeTo = "\\images\\bodies\\missing.bmp";
    const std::optional<std::string> error = figure.Update(1);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("missing.bmp"), std::string::npos);
    // The failing path is kept in Parts even though drawing it failed.
    EXPECT_EQ(figure.Parts[1], "\\images\\bodies\\missing.bmp");
    EXPECT_EQ(figure.frames, frames);
}

TEST_F(NpcFigureTest, WalkStepsAndTheFrameShown) {
    std::vector<int> steps;
    for (int i = 0; i < 6; ++i) {
        figure.Tick();
        steps.push_back(figure.AniFrame);
    }
    // Starting from step 0, Tick walks 1, 2, 1, 0 and repeats.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 1, 0, 1, 2}));
    figure.Direction = 3;
    // After six ticks AniFrame is 2, so the walking frame is 3 + 4*2 = 11. Without walking,
    // FrameShown gives the direction's step-0 frame, 3.
    EXPECT_EQ(figure.FrameShown(true), 11);
    EXPECT_EQ(figure.FrameShown(false), 3);
}

}  // namespace
}  // namespace mv
