// The tileset and the tile palette.
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>

#include "editor/map/level_maker.h"
#include "formats/field_fit.h"
#include "platform/graphics/raster_ops.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/typed_caption.h"
#include "state/shared_services.h"

namespace mv {

namespace {

constexpr const char* kTilesetFilter = "Morvane Tilesets (*.mvt)|*.mvt";
constexpr const char* kTilesetTitle = "Load 'Morvane' Tilesets";
constexpr int kPaletteTilesShown = 9;  // H2 .. H2 + 9 keep the marker

// Shows a message box with only an OK button; the icon is none unless one is given.
void Notice(std::string_view text, std::string_view title, platform::MessageIcon icon = platform::MessageIcon::None) {
    platform::CurrentDialogs().ShowMessageBox(text, title, platform::MessageButtons::Ok, icon);
}

// Replaces the last four characters with ".mvt": "forest.bmp" becomes "forest.mvt". A name shorter
// than four characters becomes just ".mvt".
std::string AsMvt(const std::string& name) {
    return name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + ".mvt";
}

// The map file keeps the tileset's file name in a quoted item.
constexpr std::string_view kTilesetBox = "Map Tiles";

// Converts twips to pixels and then to a palette cell index, for example 3 * kTilePixels *
// kTwipsPerPixel twips gives cell 3. Integer division truncates toward zero, so a point less than
// one pixel left of or above the palette still gives cell 0. Points further out give -1, which
// callers reject.
int PaletteCell(int twips) {
    const int pixels = twips / platform::kTwipsPerPixel;
    return pixels < 0 ? -1 : pixels / kTilePixels;
}

}  // namespace

// With an empty TSetPath the user picks a file. A cancelled dialog returns nothing silently, and a
// file outside the program folder, or a name the map file's "Map Tiles" item cannot hold, is
// refused with a notice. Otherwise the chosen title is written back into TSetPath and the file is
// loaded. A non-empty TSetPath is loaded by name with no dialog. Any load failure shows two
// notices: which tileset failed, then the loader's error text.
std::optional<EditorTileset> LevelMaker::ReadTileset(std::string& TSetPath) {
    std::string error;
    std::optional<EditorTileset> tileset;
    if (TSetPath.empty()) {
        const std::string chosen = OpenFileDialog(kTilesetTitle, "", platform::ProgramFolderText() + "\\tilesets",
                                                  kTilesetFilter, "There was an error loading: ");
        if (chosen.empty()) return std::nullopt;
        const std::string full = FileDialogPath(chosen);
        const std::string title = FileDialogTitle(chosen);
        const std::filesystem::path file = platform::FullPathFromText(full);
        if (!platform::InProgramFolder(file)) {
            Notice("Use only tilesets located within the folder of your 'Morvane' program!", "Morvane");
            return std::nullopt;
        }
        if (const auto unfit = UnfitTilesetNameNotice(kTilesetBox, title)) {
            Notice(*unfit, "Morvane");
            return std::nullopt;
        }
        // TSetPath is set before loading, so a failure notice names the file the user chose.
        TSetPath = title;
        tileset = LoadEditorTilesetFile(file, title, &error);
    } else {
        tileset = LoadEditorTileset(TSetPath, &error);
    }
    if (!tileset) {
        Notice("There was an error loading the tileset: " + TSetPath + "!", "Morvane");
        Notice(error, "This was the error!");
    }
    return tileset;
}

// The order matters. Passability is stored before RefreshBrushPassability reads it, and the
// picture is set before UpdateTiles draws the palette from it.
void LevelMaker::CommitTileset(EditorTileset tileset) {
    picTiles1 = std::move(tileset.picture);
    state.level.TilesetPassability = tileset.passability;
    loadedtileset = tileset.name;
    LoadedTSet = true;
    tileframe->setTitle(platform::TypedCaption("Map Tiles (" + loadedtileset + ")"));
    RefreshBrushPassability(state);
    UpdateTiles();
}

// LoadedTSet is cleared first, so it becomes true again only if CommitTileset runs. ReadTileset is
// given a non-empty name here, so no file dialog opens.
void LevelMaker::ReadSavedTileset() {
    LoadedTSet = false;
    std::string name = loadedtileset;
    if (name.empty()) return;  // never loaded: nothing to bring up to date
    // When it cannot be read, the notices say so and it stays marked not
    // loaded: the next map load of it reads it again.
    if (std::optional<EditorTileset> tileset = ReadTileset(name)) CommitTileset(std::move(*tileset));
}

// Returns false when nothing was loaded, and the previous tileset stays in place. On success the
// map view goes back to its origin with the scroll signals blocked, then HorScroll and VerScroll
// renumber and redraw once. With ExtraProps 1, the new tileset's passability is applied across the
// whole level, which is marked changed. The scope guard hides the progress frame however the block
// is left.
bool LevelMaker::UpdateTileset(std::string& TSetPath, int ExtraProps) {
    std::optional<EditorTileset> tileset = ReadTileset(TSetPath);
    if (!tileset) return false;
    CommitTileset(std::move(*tileset));
    {
        const QSignalBlocker h(HScroll), v(VScroll);
        HScroll->setValue(0);
        VScroll->setValue(0);
    }
    HorScroll();
    VerScroll();
    if (ExtraProps == 1) {
        ShowProgress("Updating...");
        const auto hideProgress = qScopeGuard([this] { savframe->hide(); });
        ApplyTilesetPassability(state.level);
        LChanged = true;
        UpdateLevel();
    }
    return true;
}

// Refused while a tool holds the editor. A plain cancel is silent, and a dialog error shows two
// notices. A file outside the program folder is dropped here without a notice. UpdateTileset is
// given 1, so the level's passability follows the new tileset.
void LevelMaker::mnuMapTilesLoad_Click() {
    if (RefusedForOpenTool()) return;
    save.DialogTitle = kTilesetTitle;
    save.DefaultExt.clear();
    save.FileName.clear();
    save.OverwritePrompt = false;
    save.InitDir = platform::ProgramFolderText() + "\\tilesets";
    save.Filter = kTilesetFilter;
    std::string error;
    save.ShowOpen(&error);
    if (save.FileName.empty()) {
        if (!error.empty()) {
            Notice("There was an error loading: \r\n" + save.FileName + "!", "Morvane", platform::MessageIcon::Information);
            Notice(error, "This was the error", platform::MessageIcon::Critical);
        }
        return;
    }
    if (!platform::InProgramFolder(platform::FullPathFromText(save.FileName))) return;
    std::string title = save.FileTitle();
    if (const auto unfit = UnfitTilesetNameNotice(kTilesetBox, title)) {
        Notice(*unfit, "Morvane");
        return;
    }
    // The chosen title is compared with its extension swapped for ".mvt". LoadedTSet is also
    // checked, so a name left over from a failed load does not block loading it again.
    if (AsMvt(title) == loadedtileset && LoadedTSet) {
        Notice("You already have that Tileset loaded!", "Morvane");
        return;
    }
    UpdateTileset(title, 1);
}

// The palette is cleared to black and then shows the part of picTiles1 that starts h2 tiles across
// and v2 tiles down; with no tileset it stays black. The highlight is updated only while a palette
// tile is selected (its passability is non-empty); otherwise hlsel is left as it was.
void LevelMaker::UpdateTiles() {
    const int h2 = HScroll2->value();
    const int v2 = VScroll2->value();
    platform::Picture& palette = picTiles->picture();
    platform::Clear(palette, platform::Rgb(0, 0, 0));
    if (!picTiles1.isNull())
        platform::BitBlt(palette, 0, 0, palette.width(), palette.height(), picTiles1, kTilePixels * h2,
                         kTilePixels * v2);
    picTiles->refresh();
    const BrushState& b = state.brush;
    if (!b.SelTilePassability.empty()) {
        // The "0" prefix makes an empty coordinate parse as 0, and "64" as "064", which is still
        // 64.
        const int sc = std::stoi("0" + b.SelTileX) / kTilePixels;
        const int sr = std::stoi("0" + b.SelTileY) / kTilePixels;
        // For example, SelTileX = 12 * kTilePixels gives sc = 12. With h2 = 5 it is shown, because
        // 12 <= 14, at view column 7.
        if (sc >= h2 && sc <= h2 + kPaletteTilesShown && sr >= v2 && sr <= v2 + kPaletteTilesShown) {
            hlsel->move(kTilePixels * (sc - h2), kTilePixels * (sr - v2));
            hlsel->show();
        } else {
            hlsel->hide();
        }
    }
}

// c and r are positions within the view, and ChoosePaletteTile is given the scroll values so it
// can find the tileset cell. The highlight and the hover frame are placed at the view position.
void LevelMaker::picTiles_MouseDown(int xTwips, int yTwips) {
    const int c = PaletteCell(xTwips);
    const int r = PaletteCell(yTwips);
    if (c < 0 || r < 0) return;
    for (QLabel* label : ctile) SetBorder(label, false);
    for (QLabel* label : lblTileOps) SetBorder(label, false);
    const bool pilePickGivenUp = state.pick.PilePickPending();
    ChoosePaletteTile(state, c, r, HScroll2->value(), VScroll2->value());
    if (pilePickGivenUp) LeavePileEdit();
    hlsel->move(kTilePixels * c, kTilePixels * r);
    hlsel->show();
    showselected1->move(kTilePixels * c, kTilePixels * r);
    showselected1->show();
    PlaySoundEffect("click.wav");
}

// The map's hover frame is hidden so that only the palette's frame shows.
void LevelMaker::picTiles_MouseMove(int xTwips, int yTwips) {
    showselected->hide();
    const int c = PaletteCell(xTwips);
    const int r = PaletteCell(yTwips);
    if (c < 0 || r < 0) return;
    showselected1->move(kTilePixels * c, kTilePixels * r);
    showselected1->show();
}

}  // namespace mv
