#pragma once
// The editor's map view: 18 x 17 tiles of the level composed into a buffer
// of 432 x 408 pixels, with the markers of the editor-only objects, the NPC
// pictures when asked for, and the default start on top.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "editor/map/editor_level.h"
#include "platform/graphics/picture.h"

namespace mv {

inline constexpr int kEditorViewWidth = kEditorViewColumns * kTilePixels;  // 432
inline constexpr int kEditorViewHeight = kEditorViewRows * kTilePixels;    // 408
inline constexpr const char* kMarkerPicture = "\\images\\specialpics.bmp";

// Rows of the marker picture: icon at x 0..23, its mask at x 24..47.
enum MarkerKind : int { kMessageMarker = 0, kWarpMarker = 1, kPileMarker = 2, kEventMarker = 3, kStartMarker = 4 };

// Draws marker `kind` over map cell (wx, wy) of a view scrolled to (h0, v0):
// its mask by AND, then the icon by XOR. A cell outside the view is clipped.
void DrawMarker(platform::Picture& view, const platform::Picture& markers, int wx, int wy, int kind, int h0, int v0);

// The NPC pictures drawn on the editor's map: the NPCs by row, rebuilt when
// the level's NPC list changes, and each picture read once.
class NpcPictures {
public:
    // Draws the NPCs of rows v0..v0 + 17 standing in columns h0..h0 + 17.
    // A picture that cannot be read is reported once (its error text goes to
    // `errors`) and draws nothing from then on.
    void Draw(platform::Picture& view, const std::string& levelNPCs, int h0, int v0, std::vector<std::string>& errors);
    // Draws the NPCs standing in `cells` only, the view scrolled to (h0, v0).
    struct CellRange {
        int x = 0;
        int y = 0;
        int columns = 0;
        int rows = 0;
    };
    void Draw(platform::Picture& view, const std::string& levelNPCs, const CellRange& cells, int h0, int v0,
              std::vector<std::string>& errors);
    // Forgets the loaded pictures (a new or loaded level).
    void Clear();
    std::size_t loadedCount() const { return pictures_.size(); }

private:
    struct Entry {
        int x = 0;
        int y = 0;
        std::string picture;
        int spriteRow = 0;
        int column = 0;
    };
    void Rebuild(const std::string& levelNPCs);
    const platform::Picture* PictureFor(const std::string& path, std::vector<std::string>& errors);

    std::map<int, std::vector<Entry>> rows_;
    std::string cacheSource_;
    bool built_ = false;
    std::map<std::string, platform::Picture> pictures_;  // a null picture: could not be read
};

struct MapViewSources {
    const platform::Picture* tileset = nullptr;  // 1200 x 1200
    const platform::Picture* markers = nullptr;  // the marker picture
    NpcPictures* npcs = nullptr;                 // set to draw the NPCs
};

// Composes the whole view into `view` (made 432 x 408), as the view of a
// level scrolled to (h0, v0) shows it. Of a level smaller than the view
// only its own columns and rows are shown.
void ComposeMapView(platform::Picture& view, const EditorLevel& level, const MapViewSources& sources, int h0, int v0,
                    std::vector<std::string>& errors);

// Draws level cell (x, y) of a view composed by ComposeMapView again, as a
// new composition would draw it, and leaves the rest of the view as it is.
// False, with nothing drawn, when the cell is not shown in the view (or the
// view was never composed): then only a whole composition will do.
bool RedrawMapViewCell(platform::Picture& view, const EditorLevel& level, const MapViewSources& sources, int h0,
                       int v0, int x, int y, std::vector<std::string>& errors);

}  // namespace mv
