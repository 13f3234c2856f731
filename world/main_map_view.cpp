// The game window's map view: UpdateLevel composes the whole view off
// screen in totallevel and shows it in background in one copy; RedrawGIs
// marks the pile under the player and lists it.
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/raster_ops.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/selected_line.h"
#include "player/panel_colours.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/textures.h"
#include "world/ground_items.h"
#include "world/map_image_pictures.h"
#include "world/map_view_renderer.h"
#include "world/movement.h"

namespace mv {

namespace {

const char* const kGroundItemsPicture = "\\images\\grounditems.bmp";

// The ground-item icon (24 x 24 at (0, 0), its negative at (24, 0)) is read
// into the scratch picture once; while the file is missing nothing is drawn
// and the next pile tries again.
const platform::Picture& GroundItemIcon(Textures& t) {
    if (t.tempstoreorig.isNull()) {
        if (const auto file = platform::ResolveStoredPath(kGroundItemsPicture)) {
            if (auto icon = platform::LoadBitmap(*file)) t.tempstoreorig = std::move(*icon);
        }
    }
    return t.tempstoreorig;
}

void EnsureViewSize(platform::Picture& picture) {
    if (picture.width() != kViewPixelWidth || picture.height() != kViewPixelHeight)
        picture = platform::NewPicture(kViewPixelWidth, kViewPixelHeight);
}

// Puts the lines into the list; a list already showing them is left alone,
// so the line the player selected stays selected across redraws.
void ShowLines(QListWidget& list, const std::vector<std::string>& lines) {
    bool same = list.count() == static_cast<int>(lines.size());
    for (int i = 0; same && i < list.count(); ++i)
        same = list.item(i)->text() == platform::FromWin1252(lines[static_cast<std::size_t>(i)]);
    if (same) return;
    list.clear();
    for (const std::string& line : lines) list.addItem(platform::FromWin1252(line));
}

}  // namespace

void Main::BuildMapViewControls() {
    // Below the map view, where it covers neither the map nor the player's
    // item list and its commands.
    GIFrame = new QFrame(this);
    GIFrame->setObjectName(QStringLiteral("GIFrame"));
    GIFrame->setGeometry(16, 456, 432, 136);
    SetPanelGround(GIFrame);
    auto* caption = platform::PlainLabel(QStringLiteral("Items on the Ground"), GIFrame);
    caption->move(8, 4);
    lstGI = new platform::CommandKeyList(GIFrame);
    lstGI->setGeometry(8, 22, 416, 80);
    // The frame's commands, for the mouse as P and C are for the keys.
    const char* commands[2] = {"(P)ick Up", "(C)lose"};
    for (int i = 0; i < 2; ++i) {
        auto* command = new QPushButton(QString::fromLatin1(commands[i]), GIFrame);
        command->setGeometry(8 + i * 328, 106, 88, 26);
        command->setFocusPolicy(Qt::NoFocus);  // the keys stay the game's
        connect(command, &QPushButton::clicked, this, [this, i] { lblGI_Click(i); });
        lblGI[static_cast<std::size_t>(i)] = command;
    }
    GIFrame->hide();
}

void Main::UpdateLevel(double xchange, double ychange) {
    GameState& g = Game();
    // While no game runs, or a warp tile has just sent the player away,
    // nothing moves and the view keeps its last picture.
    if (g.Flags.GameRunning && !g.Clock.WarpHappened) {
        PlayerState& p = g.Player;
        p.SpriteLeft += xchange;
        p.SpriteTop += ychange;
        // A step changes the player's cell here, at the one moment the
        // sprite moves: the ground items drawn below, an NPC tick during
        // the step's pauses and events, all see him where he now stands.
        if (xchange != 0 || ychange != 0) SyncPlayerCell(p);
        DrawMapView();
    }
    // Pending window events run only now, after the frame is complete.
    platform::DoEvents();
}

void Main::DrawMapView() {
    GameState& g = Game();
    const PlayerState& p = g.Player;
    ViewOrigin = ViewWindowFor(CellOfTwips(p.SpriteLeft), CellOfTwips(p.SpriteTop),
                               WholePart(g.Level.MapWidth.asNumber()), WholePart(g.Level.MapHeight.asNumber()));

    Textures& t = GameTextures();
    EnsureMapImagePictures(g.Level, t);
    EnsureViewSize(totallevel);
    ComposeMapView(totallevel, ViewOrigin, g, t, nightoriginal);
    RedrawGIs();

    // The finished frame reaches the screen in one copy.
    platform::Picture& shown = background->picture();
    EnsureViewSize(shown);
    platform::BitBlt(shown, 0, 0, kViewPixelWidth, kViewPixelHeight, totallevel, 0, 0);
    background->refresh();
}

void Main::RedrawGIs() {
    GameState& g = Game();
    const int x = WholePart(g.Player.PlayerX.asNumber());
    const int y = WholePart(g.Player.PlayerY.asNumber());
    const std::string_view pile = g.Level.PileGrid.Get(x, y);
    if (lstGI != nullptr) ShowLines(*lstGI, PileLines(pile));
    if (pile.empty()) return;

    Textures& t = GameTextures();
    EnsureViewSize(totallevel);
    const int vx = ViewOrigin.PixelX(x);
    const int vy = ViewOrigin.PixelY(y);
    // The cell is shown bare, unshaded, with the icon...
    DrawTileCell(totallevel, vx, vy, g.Level.MapTiles.Get(x, y), t.picTilesT);
    if (PileShowsIcon(pile)) {
        const platform::Picture& icon = GroundItemIcon(t);
        DrawTransparent(totallevel, vx, vy, kCellPixels, kCellPixels, icon, 0, 0, icon, kCellPixels, 0);
    }
    // ... and whoever stands in it, the player above all, stays in sight
    // over the icon: the figures are drawn again, clipped to the cell.
    const PixelRect cell{vx, vy, kCellPixels, kCellPixels};
    DrawMapFigures(totallevel, ViewOrigin, g, t, &cell);
}

}  // namespace mv
