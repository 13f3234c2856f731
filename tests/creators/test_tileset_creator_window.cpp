/*
 * Drives the tileset creator through its click handlers beside a level editor, queuing the answer
 * to each dialog on dialogs_ before the command that opens it. As the tests use them,
 * cmdtilesetops index 0 opens a source picture, 1 loads a tileset, 2 closes and 3 saves; tileops 1
 * with lblsetp picks a passability brush that lblshowpass clicks apply to view tiles. Results are
 * read back from work (its picture and per-tile values), the dialogs shown, the editor's flags and
 * the files in the fixture's folder. Every view position is offset by the HScroll1 and VScroll1
 * values, counted in tiles.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

#include "creators/tileset_creator.h"
#include "editor/map/level_maker.h"
#include "formats/file_steps.h"
#include "formats/single_item_file.h"
#include "formats/tileset_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/stored_path.h"
#include "platform/ui/picture_box.h"
#include "tests/state/game_fixture.h"
#include "tests/support/label_fit.h"

namespace mv {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;
using platform::Rgb;

class TilesetCreatorWindow : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The source picture is 96×48 black with a blue 24×24 block at x 24–47, y 0–23, the second
        // block of the first row, which PasteOne picks.
        platform::Picture source = platform::NewPicture(96, 48, Rgb(0, 0, 0));
        for (int y = 0; y < 24; ++y)
            for (int x = 24; x < 48; ++x) platform::SetPixel(source, x, y, Rgb(0, 150, 250));
        ASSERT_TRUE(platform::SaveBitmap(source, folder_ / "images" / "src.bmp"));
        editor_ = std::make_unique<LevelMaker>();
        window_ = std::make_unique<TilesetCreator>();
        window_->editor = editor_.get();
        // This flag marks the editor as holding a tool open; a close that goes through clears it,
        // as CloseAsksBeforeDroppingChangedWork checks.
        editor_->setting = true;
    }
    void TearDown() override {
        // The window goes first, as it keeps a raw pointer to the editor.
        window_.reset();
        editor_.reset();
        GameFixture::TearDown();
    }
    // Gives an absolute path under the fixture's folder, the form the file dialogs return.
    std::string Full(const std::string& relative) const { return (folder_ / relative).string(); }
    // Picks the source block at (30, 5) into slot 0 and pastes it at view
    // tile (2, 1) with the view scrolled to (3, 2).
    void PasteOne() {
        dialogs_->AnswerOpen(Full("images/src.bmp"));
        window_->cmdtilesetops_Click(0);
        // 30 / 24 = 1 and 5 / 24 = 0, so this is block (1, 0), the blue one.
        window_->picloadedpic_MouseDown(Qt::LeftButton, 30, 5);
        window_->HScroll1->setValue(3);
        window_->VScroll1->setValue(2);
        // 50 / 24 = 2 and 26 / 24 = 1; adding the scroll (3, 2) gives work tile (5, 3), whose
        // pixels start at (120, 72).
        window_->picwholepic_MouseDown(Qt::LeftButton, 50, 26);
    }
    std::unique_ptr<LevelMaker> editor_;
    std::unique_ptr<TilesetCreator> window_;
};

TEST_F(TilesetCreatorWindow, APastedTileLandsAtTheScrolledCell) {
    window_->show();
    // Once the window is shown, no label's text is cut off.
    EXPECT_EQ(test::LabelsCutOff(*window_), std::vector<std::string>{});
    PasteOne();
    const platform::Picture& whole = window_->work.picture();
    EXPECT_EQ(platform::GetPixel(whole, 5 * 24, 3 * 24), Rgb(0, 150, 250));
    EXPECT_EQ(platform::GetPixel(whole, 5 * 24 + 23, 3 * 24 + 23), Rgb(0, 150, 250));
    // The unscrolled cell (2, 1) and the neighbour (6, 3) stay black, so the paste is offset by
    // the scroll and covers one tile.
    EXPECT_EQ(platform::GetPixel(whole, 2 * 24, 1 * 24), Rgb(0, 0, 0));
    EXPECT_EQ(platform::GetPixel(whole, 6 * 24, 3 * 24), Rgb(0, 0, 0));
    // The view shows it at the clicked place.
    EXPECT_EQ(platform::GetPixel(window_->picwholepic->picture(), 50, 26), Rgb(0, 150, 250));
    // Pasting also sets the tile passable.
    EXPECT_EQ(window_->work.value(5, 3), kTilePassable);
}

TEST_F(TilesetCreatorWindow, PassabilityLabelsToggleTheTileOfTheView) {
    window_->HScroll1->setValue(1);
    window_->VScroll1->setValue(1);
    // Index 1 enters passability editing; lblsetp 1 chooses the impassable brush and 0 the
    // passable one.
    window_->tileops_Click(1);
    window_->lblsetp_Click(1);
    window_->lblshowpass_Click(12);  // row 1, column 2 of the view
    // Label 12 plus the scroll (1, 1) is work tile (3, 2); the label shows N for impassable and Y
    // for passable.
    EXPECT_EQ(window_->work.value(3, 2), kTileImpassable);
    EXPECT_EQ(window_->lblshowpass[12]->text(), "N");
    window_->lblsetp_Click(0);
    window_->lblshowpass_Click(12);
    EXPECT_EQ(window_->work.value(3, 2), kTilePassable);
    EXPECT_EQ(window_->lblshowpass[12]->text(), "Y");
}

TEST_F(TilesetCreatorWindow, InPassabilityEditAClickOnTheViewSetsPassabilityAndPaintsNothing) {
    window_->show();
    PasteOne();  // slot 0 stays locked
    window_->tileops[1]->click();
    window_->lblsetp_Click(1);
    // Label 0 is view tile (0, 0), and with PasteOne's scroll of (3, 2) that is work tile (3, 2).
    // A real press event goes to the label, so its own event path runs rather than the handler
    // alone.
    QLabel* label = window_->lblshowpass[0];
    const QPointF at(12, 12);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    EXPECT_EQ(window_->work.value(3, 2), kTileImpassable);
    // The tile stays black: in passability editing the press does not paste slot 0's block.
    EXPECT_EQ(platform::GetPixel(window_->work.picture(), 3 * 24, 2 * 24), Rgb(0, 0, 0));
}

TEST_F(TilesetCreatorWindow, CloseAsksBeforeDroppingChangedWork) {
    window_->show();
    PasteOne();
    // With Cancel to the changed-work question, close returns false and the window, the pasted
    // tile and the editor's flag all stay.
    dialogs_->AnswerMessage(DialogAnswer::Cancel);
    EXPECT_FALSE(window_->cmdtilesetops_Click(2));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(platform::GetPixel(window_->work.picture(), 5 * 24, 3 * 24), Rgb(0, 150, 250));
    EXPECT_TRUE(editor_->setting);

    // No drops the work: the window hides, the editor's flag clears and the work counts as
    // unchanged.
    dialogs_->AnswerMessage(DialogAnswer::No);
    EXPECT_TRUE(window_->cmdtilesetops_Click(2));
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(editor_->setting);
    EXPECT_FALSE(window_->work.changed());
    // Nothing to lose: no question.
    window_->show();
    EXPECT_TRUE(window_->cmdtilesetops_Click(2));
}

// Too few values, and a value that is not a number among the 2500 (it would
// be read as 0, a tile the game cannot walk onto): each is an error loading
// the file, and the work stays as it was.
TEST_F(TilesetCreatorWindow, ADamagedTilesetLeavesTheWorkAsItWas) {
    PasteOne();
    // This file holds a single value where 2500 are needed.
    WriteFile("\\tilesets\\bad.mvt", "\":1:2:1/bad.bmp\"\r\n");
    ASSERT_TRUE(platform::SaveBitmap(platform::NewPicture(48, 48), folder_ / "tilesets" / "letter.bmp"));
    std::string values = TilesetFile::Blank("letter.bmp").Build();
    // The first ":1" at or after offset 100 becomes ":x", giving one value that is not a number
    // while the text keeps its length.
    values.replace(values.find(":1", 100), 2, ":x");
    WriteFile("\\tilesets\\letter.mvt", FormatSingleItemFile(values));
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"bad.mvt", "it needs 2500"},
        {"letter.mvt", "is not a number: \"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Full(std::string("tilesets/") + c.file);
        // Answers are used in order: No to the changed-work question raised by PasteOne's paste,
        // then the file, then Ok for the error notice and Ok for the reason.
        dialogs_->AnswerMessage(DialogAnswer::No).AnswerOpen(path);
        dialogs_->AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
        window_->cmdtilesetops_Click(1);
        const auto& shown = dialogs_->shown();
        ASSERT_GE(shown.size(), 2u);
        // The second-last message names the path as platform::ShownPathText shows it, and the last
        // gives the reason.
        EXPECT_EQ(shown[shown.size() - 2].text, "There was an error loading: \r\n" + platform::ShownPathText(path) + "!");
        EXPECT_NE(shown.back().text.find(c.why), std::string::npos) << shown.back().text;
        // The pasted tile and the scroll of 3 survive the failed load.
        EXPECT_EQ(platform::GetPixel(window_->work.picture(), 5 * 24, 3 * 24), Rgb(0, 150, 250));
        EXPECT_EQ(window_->HScroll1->value(), 3);
    }
}

TEST_F(TilesetCreatorWindow, SaveAddsTheExtensionAndTheEditorReadsItsTilesetAgain) {
    PasteOne();
    // The editor holds "Forest.mvt". Saving as "forest" adds the extension, and the names match
    // without regard to letter case, so the editor reads the tileset again and its picTiles1 shows
    // the pasted tile.
    editor_->loadedtileset = "Forest.mvt";
    editor_->LoadedTSet = true;
    dialogs_->AnswerSave(Full("tilesets/forest"));
    ASSERT_TRUE(window_->cmdtilesetops_Click(3));
    EXPECT_TRUE(editor_->LoadedTSet);
    EXPECT_EQ(platform::GetPixel(editor_->picTiles1, 5 * 24, 3 * 24), Rgb(0, 150, 250));
    EXPECT_EQ(dialogs_->shown().back().file.title, "Save 'Morvane' Tilesets");
    const auto file = ReadTilesetFile(folder_ / "tilesets" / "forest.mvt");
    ASSERT_TRUE(file);
    // The picture is named after the tileset's file.
    EXPECT_EQ(file->pictureName, "forest.bmp");
    EXPECT_FALSE(window_->work.changed());

    // Loading it back gives the same picture.
    window_->ResetForm();
    dialogs_->AnswerOpen(Full("tilesets/forest.mvt"));
    window_->cmdtilesetops_Click(1);
    EXPECT_EQ(platform::GetPixel(window_->work.picture(), 5 * 24, 3 * 24), Rgb(0, 150, 250));
    EXPECT_EQ(window_->HScroll1->value(), 0);
}

// The level editor paints with the tileset as saved from the next paint on,
// whether its brush was chosen before the save or after it.
TEST_F(TilesetCreatorWindow, TheLevelEditorPaintsWithTheSavedPassabilities) {
    // The editor reads default.mvt and takes its passabilities before the creator changes them.
    editor_->OpenFromGame();
    ASSERT_EQ(editor_->loadedtileset, "default.mvt");
    constexpr int kTwips = 15;
    // Palette clicks are given in twips, 15 to a pixel, landing 3 pixels into the tile.
    auto clickPalette = [&](int c, int r) { editor_->picTiles_MouseDown((24 * c + 3) * kTwips, (24 * r + 3) * kTwips); };
    auto paint = [&](int cx, int cy) {
        // A level cell is 360 units, 24 pixels at 15 twips, so adding 100 falls inside cell (cx,
        // cy).
        editor_->showlevel_MouseDown(cx * 360 + 100, cy * 360 + 100);
        editor_->showlevel_MouseUp();
        return editor_->state.level.Passability.Get(cx, cy);
    };
    clickPalette(2, 0);  // passable as the editor read it

    dialogs_->AnswerOpen(Full("tilesets/default.mvt"));
    window_->cmdtilesetops_Click(1);
    window_->tileops_Click(1);
    window_->lblsetp_Click(1);
    window_->lblshowpass_Click(2);  // tile (2, 0) made impassable
    dialogs_->AnswerSave(Full("tilesets/default.mvt"));
    ASSERT_TRUE(window_->cmdtilesetops_Click(3));
    EXPECT_TRUE(editor_->LoadedTSet);
    // The tileset is saved and the creator closed before any painting.
    ASSERT_TRUE(window_->cmdtilesetops_Click(2));

    // "2" is the impassable value. It comes out both for the brush chosen before the save and for
    // the one chosen anew, while the untouched tile (3, 0) paints "1".
    EXPECT_EQ(paint(4, 4), "2");
    clickPalette(2, 0);
    EXPECT_EQ(paint(5, 4), "2");
    clickPalette(3, 0);
    EXPECT_EQ(paint(6, 4), "1");
}

// When the tileset file's rename and then the putting back of the picture
// failed, the notice was shown but the new picture stayed with the old
// passabilities, and the file keeping the old picture was deleted.
TEST_F(TilesetCreatorWindow, ASaveTheDiskFailsIsReportedAndTheOldTilesetIsLoadedBack) {
    PasteOne();
    // A first, successful save, with the blue tile at (5, 3) passable.
    dialogs_->AnswerSave(Full("tilesets/forest.mvt"));
    ASSERT_TRUE(window_->cmdtilesetops_Click(3));
    // Unsaved changes follow: a yellow tile at (0, 0), and (5, 3) made impassable.
    window_->work.PasteTile(platform::NewPicture(kTilePixels, kTilePixels, Rgb(200, 200, 0)), 0, 0);
    window_->work.SetPassable(5, 3, false);

    // Every rename fails, from the tileset file's on.
    bool failing = false;
    // The hook returns EIO for the rename of forest.mvt and for every rename after it; other steps
    // and earlier renames get 0.
    WatchFileSteps([&failing](FileStep step, const std::filesystem::path& path) {
        failing = failing || (step == FileStep::Rename && path.filename() == "forest.mvt");
        return failing && step == FileStep::Rename ? EIO : 0;
    });
    // The save path is queued, then Ok for the error notice and Ok for the error itself.
    dialogs_->AnswerSave(Full("tilesets/forest.mvt")).AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
    EXPECT_FALSE(window_->cmdtilesetops_Click(3));
    WatchFileSteps({});
    const auto& shown = dialogs_->shown();
    ASSERT_GE(shown.size(), 2u);
    // rfind from position 0 checks that the text begins with the notice.
    EXPECT_EQ(shown[shown.size() - 2].text.rfind("There was an error saving: \r\n", 0), 0u) << shown[shown.size() - 2].text;
    EXPECT_EQ(shown.back().title, "This was the error");
    // The work keeps its changes after the failed save.
    EXPECT_TRUE(window_->work.changed());

    // No drops those changes. The file loaded back holds the first save: black at (0, 0), and blue
    // and passable at (5, 3).
    dialogs_->AnswerMessage(DialogAnswer::No).AnswerOpen(Full("tilesets/forest.mvt"));
    window_->cmdtilesetops_Click(1);
    EXPECT_EQ(platform::GetPixel(window_->work.picture(), 0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(platform::GetPixel(window_->work.picture(), 5 * 24, 3 * 24), Rgb(0, 150, 250));
    EXPECT_EQ(window_->work.value(5, 3), kTilePassable);
}

// A name the maps could not name the tileset by is refused before anything
// changes: no file, no question, the editor's tileset stays.
TEST_F(TilesetCreatorWindow, ANameTheMapsCannotHoldIsRefusedBeforeSaving) {
    PasteOne();
    // The loaded tileset's name contains a double quote.
    editor_->loadedtileset = "say \"hi\".mvt";
    editor_->LoadedTSet = true;
    const std::size_t shown = dialogs_->shown().size();
    dialogs_->AnswerSave(Full("tilesets/say \"hi\".mvt")).AnswerMessage(DialogAnswer::Ok);
    EXPECT_FALSE(window_->cmdtilesetops_Click(3));
    // Two dialogs come up: the save dialog and the refusal.
    ASSERT_EQ(dialogs_->shown().size(), shown + 2);
    EXPECT_EQ(dialogs_->shown().back().text, "The File name box cannot hold the character \"\"\"!");
    EXPECT_TRUE(editor_->LoadedTSet);
    EXPECT_TRUE(window_->work.changed());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tilesets" / "say \"hi\".mvt"));
}

// The game finds a map's tileset by its name without blanks at either end:
// a tileset named with one could never be played, so it is not written.
TEST_F(TilesetCreatorWindow, ANameBeginningWithABlankIsRefusedBeforeSaving) {
    PasteOne();
    // One name lacks the extension and one has it; both start with a blank.
    for (const char* name : {" Moor", " Ys' t.mvt"}) {
        SCOPED_TRACE(name);
        const std::size_t shown = dialogs_->shown().size();
        dialogs_->AnswerSave(Full(std::string("tilesets/") + name)).AnswerMessage(DialogAnswer::Ok);
        EXPECT_FALSE(window_->cmdtilesetops_Click(3));
        ASSERT_EQ(dialogs_->shown().size(), shown + 2);
        EXPECT_EQ(dialogs_->shown().back().text,
                  "The File name box cannot hold a tileset name that begins or ends with a blank: the game finds a "
                  "map's tileset by its name without them!");
        EXPECT_TRUE(window_->work.changed());
    }
    // Neither the tileset file nor its picture exists for either name.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tilesets" / " Moor.mvt"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tilesets" / " Moor.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tilesets" / " Ys' t.mvt"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tilesets" / " Ys' t.bmp"));
}

TEST_F(TilesetCreatorWindow, ReplacingAnotherTilesetsPictureIsAskedFirst) {
    // old.mvt names a.bmp, the picture that a save as a.mvt would write.
    WriteFile("\\tilesets\\old.mvt", FormatTilesetFile(TilesetFile::Blank("a.bmp")));
    ASSERT_TRUE(platform::SaveBitmap(platform::NewPicture(8, 8, Rgb(1, 2, 3)), folder_ / "tilesets" / "a.bmp"));
    const std::string before = [&] {
        std::ifstream in(folder_ / "tilesets" / "a.bmp", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    PasteOne();
    // No answers the question about replacing another tileset's picture.
    dialogs_->AnswerSave(Full("tilesets/a.mvt")).AnswerMessage(DialogAnswer::No);
    EXPECT_FALSE(window_->cmdtilesetops_Click(3));
    // The question names the tileset that uses the picture.
    EXPECT_NE(dialogs_->shown().back().text.find("old.mvt"), std::string::npos);
    // After the refusal there is no a.mvt, and a.bmp keeps its bytes.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tilesets" / "a.mvt"));
    std::ifstream in(folder_ / "tilesets" / "a.bmp", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace
}  // namespace mv
