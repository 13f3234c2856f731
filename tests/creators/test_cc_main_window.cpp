/*
 * Tests the NPC creator window. A saved sheet must match the game's own composition of a player
 * wearing the same pictures. Clicking a part or pressing Update changes the chosen part, a failed
 * save keeps the old file whole, and the walk animation steps on the virtual clock. SetUp writes
 * blank sheets for the empty pictures and overlapping coloured sheets for the default pictures
 * before the window is built. Path maps a stored path under the fixture's folder and creates its
 * parent folders.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "creators/cc_main.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/clock.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/textures.h"
#include "tests/creators/asset_folder.h"
#include "tests/state/game_fixture.h"
#include "tests/support/label_fit.h"
#include "tests/support/typing.h"

namespace mv {
namespace {

using platform::DialogAnswer;
using platform::Rgb;

// Small layer sheets that overlap, so that the order of the layers shows.
const std::array<platform::Picture, kNpcPartCount>& Layers() {
    // The six sheets are built once and shared across tests. Their blocks overlap near (5,5), so
    // any change in layer order changes pixels.
    static const std::array<platform::Picture, kNpcPartCount> layers = {
        test::LayerSheet(Rgb(200, 0, 0), 0, 0, 10, 10),  test::LayerSheet(Rgb(0, 200, 0), 2, 2, 10, 20),
        test::LayerSheet(Rgb(0, 0, 200), 4, 4, 2, 2),    test::LayerSheet(Rgb(9, 9, 9), 5, 5, 1, 40),
        test::LayerSheet(Rgb(1, 1, 1), 5, 5, 19, 1),     test::LayerSheet(Rgb(250, 250, 0), 5, 5, 1, 1)};
    return layers;
}

class CCMainWindow : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The weapon and the shield are drawn with their default pictures while empty.
        for (std::size_t i = 0; i < kNpcPartCount; ++i)
            ASSERT_TRUE(platform::SaveBitmap(test::LayerSheet(Rgb(0, 0, 0), 0, 0, 0, 0), Path(kNpcEmptyPictures[i])));
        for (std::size_t i = 0; i < kNpcPartCount; ++i)
            ASSERT_TRUE(platform::SaveBitmap(Layers()[i], Path(kNpcDefaultPictures[i])));
        window_ = std::make_unique<CCMain>();
    }
    void TearDown() override {
        window_.reset();
        GameFixture::TearDown();
    }
    std::filesystem::path Path(const std::string& stored) const {
        // substr(1) expects the stored path to begin with one backslash.
        std::string rel = stored.substr(1);
        for (char& c : rel)
            if (c == '\\') c = '/';
        std::filesystem::create_directories((folder_ / rel).parent_path());
        return folder_ / rel;
    }
    std::string Read(const std::filesystem::path& p) const {
        std::ifstream in(p, std::ios::binary);
        // This reads the whole file as raw bytes; a missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<CCMain> window_;
};

TEST_F(CCMainWindow, ASavedSheetDrawsAsTheGameComposesThePlayer) {
    window_->show();
    window_->mnuFileNew_Click();
    EXPECT_EQ(test::LabelsCutOff(*window_), std::vector<std::string>{});
    // The answer is queued before saving because the save asks for a file name.
    dialogs_->AnswerSave((folder_ / "images" / "npcs" / "guard2.bmp").string());
    ASSERT_TRUE(window_->mnuFileSave_Click());
    const auto sheet = platform::LoadBitmap(folder_ / "images" / "npcs" / "guard2.bmp");
    ASSERT_TRUE(sheet);
    // 144 x 192 is three steps of 48 pixels across and four directions of 48 pixels down.
    ASSERT_EQ(sheet->size(), QSize(144, 192));

    // The game's composition of a player wearing the same six pictures.
    Textures& t = GameTextures();
    // The game's textures get the same six layers the window used as defaults.
    t.grosshead = Layers()[0];
    t.grossbody = Layers()[1];
    t.grossgloves = Layers()[2];
    t.grossboots = Layers()[3];
    t.grossweapon = Layers()[4];
    t.grossshield = Layers()[5];
    PlayerState& p = Game().Player;
    p.Helmet.PicturePath = GameValue::Text(kNpcDefaultPictures[0]);
    p.Armour.PicturePath = GameValue::Text(kNpcDefaultPictures[1]);
    p.Gloves.PicturePath = GameValue::Text(kNpcDefaultPictures[2]);
    p.Boots.PicturePath = GameValue::Text(kNpcDefaultPictures[3]);
    p.Weapon.PicturePath = GameValue::Text(kNpcDefaultPictures[4]);
    p.Shield.PicturePath = GameValue::Text(kNpcDefaultPictures[5]);
    main_->UpdateCharacterPic();
    for (int d = 0; d < 4; ++d) {
        for (int s = 0; s < 3; ++s) {
            // The frame index runs direction first, so for example d = 1 and s = 2 give f = 9.
            const std::size_t f = static_cast<std::size_t>(d + 4 * s);
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 24; ++x) {
                    // Each 48-wide cell holds the 24-wide frame at its left and the matching
                    // negative 24 pixels to the right.
                    ASSERT_EQ(platform::GetPixel(*sheet, 48 * s + x, 48 * d + y), platform::GetPixel(t.picdirorig[f], x, y))
                        << d << " " << s << " " << x << " " << y;
                    ASSERT_EQ(platform::GetPixel(*sheet, 48 * s + 24 + x, 48 * d + y),
                              platform::GetPixel(t.picdirneg[f], x, y));
                }
            }
        }
    }
}

// A click on a part, also the part already chosen, forgets the picture
// browsed for it; the arrows choose a part as a click does.
TEST_F(CCMainWindow, AClickOnThePartChosenForgetsThePictureBrowsed) {
    window_->show();
    window_->mnuFileNew_Click();
    ASSERT_TRUE(platform::SaveBitmap(Layers()[0], Path("\\images\\heads\\hood.bmp")));
    test::ClickLine(window_->lstAreas, 0);
    dialogs_->AnswerOpen((folder_ / "images" / "heads" / "hood.bmp").string());
    window_->cmdBrowseChange_Click();
    EXPECT_EQ(window_->figure.ChangeTo, "\\images\\heads\\hood.bmp");
    // Clicking the part already chosen still clears ChangeTo and the second info label.
    test::ClickLine(window_->lstAreas, 0);
    EXPECT_EQ(window_->figure.ChangeTo, "");
    EXPECT_EQ(window_->lblInfo[1]->text(), QString());
    // The Down key moves to row 1, and the label shows that part's path converted from
    // Windows-1252.
    test::PressKey(Qt::Key_Down);
    EXPECT_EQ(window_->lblInfo[0]->text(), platform::FromWin1252(window_->figure.Parts[1]));
}

// Update with nothing browsed takes the part off the figure.
TEST_F(CCMainWindow, UpdateWithoutAPickEmptiesThePart) {
    window_->mnuFileNew_Click();
    // Setting the row is enough here, with no click or browse before Update.
    window_->lstAreas->setCurrentRow(0);
    const platform::Picture preview = window_->picPreview->picture();
    window_->cmdUpdate_Click();
    EXPECT_EQ(window_->figure.Parts[0], "\\images\\heads\\empty.bmp");
    EXPECT_EQ(window_->lblInfo[0]->text().toStdString(), "\\images\\heads\\empty.bmp");
    EXPECT_NE(window_->picPreview->picture(), preview);
}

TEST_F(CCMainWindow, AFailedSaveIsReportedAndTheOldFileStaysWhole) {
    window_->mnuFileNew_Click();
    const auto target = folder_ / "images" / "npcs" / "old.bmp";
    ASSERT_TRUE(platform::SaveBitmap(platform::NewPicture(4, 4, Rgb(7, 7, 7)), target));
    const std::string before = Read(target);
    // The read-only target makes the write fail. Two OK answers are queued for the messages the
    // failure shows, and the last shown has the title checked below.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    dialogs_->AnswerSave(target.string()).AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
    EXPECT_FALSE(window_->mnuFileSave_Click());
    EXPECT_EQ(dialogs_->shown().back().title, "This was the error!");
    EXPECT_EQ(Read(target), before);
}

TEST_F(CCMainWindow, TheWalkStepsEvery200Milliseconds) {
    window_->mnuFileNew_Click();
    window_->chkAnimate->click();
    // At 199 ms no step has happened; the 200th millisecond brings frame 1.
    platform::AdvanceVirtualClock(199);
    EXPECT_EQ(window_->figure.AniFrame, 0);
    platform::AdvanceVirtualClock(1);
    EXPECT_EQ(window_->figure.AniFrame, 1);
    // Changing direction keeps the walk going: after another 200 ms the frame is 2, and the frame
    // shown is 1 + 4 x 2 = 9, the same ordering as the index above.
    window_->cmdDir_Click(1);
    platform::AdvanceVirtualClock(200);
    EXPECT_EQ(window_->figure.AniFrame, 2);
    EXPECT_EQ(window_->figure.FrameShown(true), 9);
    // Unticking the box stops the walk and puts the frame back to 0.
    window_->chkAnimate->click();
    EXPECT_EQ(window_->figure.AniFrame, 0);
}

}  // namespace
}  // namespace mv
