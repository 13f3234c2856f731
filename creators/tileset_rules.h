#pragma once
// The tileset creator's rules: the tileset under construction (its 1200 x
// 1200 picture and the passability of its 50 x 50 tiles), picking and
// pasting 24 x 24 blocks, and the names, reading and writing of a save.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formats/file_mark.h"
#include "formats/tileset_file.h"
#include "platform/graphics/picture.h"

namespace mv {

// --- Names of a save ---

// The chosen file with ".mvt" added when its name does not end in it (any
// letter case), so that maps find the tileset by its name.
std::filesystem::path WithTilesetExtension(const std::filesystem::path& chosen);

// The picture a tileset file gets: its bare name without the last extension,
// and ".bmp" (a.one.mvt: a.one.bmp; forest.mvt: forest.bmp).
std::string TilesetPictureNameOf(std::string_view tilesetFileName);

// The notice refusing a tileset saved as `tilesetFileName` when the maps
// could not name it (a character their field cannot hold, a blank at its
// start or end) or the tileset file could not name its picture; nothing
// when both fit.
std::optional<std::string> UnfitTilesetName(std::string_view tilesetFileName);

// Whether the level editor's loaded tileset ("forest.mvt") is the file
// saved; letter case does not count, as it does not for stored paths.
bool IsLoadedTileset(std::string_view loadedtileset, std::string_view savedFileName);

// A tileset file of `tilesetsFolder` other than `self` whose picture is
// `pictureName` (letter case ignored), or nothing.
std::optional<std::filesystem::path> OtherTilesetOfPicture(const std::filesystem::path& tilesetsFolder,
                                                           std::string_view pictureName,
                                                           const std::filesystem::path& self);

// --- Blocks ---

// The origin of the block under a pixel: on the 24-pixel grid when
// `snap`, otherwise centred on the pixel (12 to the left and above).
int BlockOrigin(int pixel, bool snap);

// The 24 x 24 block of `source` at (x, y); parts outside it are black.
platform::Picture CopyBlock(const platform::Picture& source, int x, int y);

// --- The tileset under construction ---

class TilesetWork {
public:
    TilesetWork() { Reset(); }

    // An empty tileset: a black picture and every tile passable.
    void Reset();

    const platform::Picture& picture() const { return picture_; }
    int value(int x, int y) const { return tiles_.value(x, y); }

    // Pastes the block into tile (tx, ty); the passability stays.
    void PasteTile(const platform::Picture& block, int tx, int ty);
    // Sets the passability of tile (tx, ty), whatever value it held; nothing
    // outside the 50 x 50 tiles.
    void SetPassable(int tx, int ty, bool passable);

    // The tileset as its file, naming `pictureName`.
    TilesetFile ToFile(std::string pictureName) const;
    // Takes a tileset read whole; the picture is placed at the top left of
    // a black 1200 x 1200 one.
    void Replace(const TilesetFile& file, const platform::Picture& picture);

    // Changed since the last reset, load or save.
    bool changed() const { return changed_; }
    void MarkSaved() { changed_ = false; }

private:
    platform::Picture picture_;
    TilesetFile tiles_;
    bool changed_ = false;
};

// A tileset file and its picture, read and checked before anything of the
// work is replaced; each file's mark taken just before it was read (a change
// between the two is a change since the read).
struct ReadTileset {
    TilesetFile file;
    platform::Picture picture;
    FileMark fileMark;
    std::filesystem::path picturePath;
    FileMark pictureMark;
};
std::optional<ReadTileset> ReadTilesetForEditing(const std::filesystem::path& tilesetFile, std::string* error);

// Where a tileset was written, and the marks of the bytes written.
struct TilesetWritten {
    FileMark fileMark;
    std::filesystem::path picturePath;
    FileMark pictureMark;
};

// The picture a save of the tileset as `tilesetFile` writes: in
// "\tilesets\", named after the tileset file. Nothing, with `error`, when
// the name cannot be used.
std::optional<std::filesystem::path> TilesetPictureFileOf(const std::filesystem::path& tilesetFile,
                                                          std::string* error);

// Writes the picture (TilesetPictureFileOf) and the tileset file naming it to
// `tilesetFile`, as one save: when either cannot be written, both old files
// stay as they were. False with `error` on failure; `written` tells what was
// written.
bool WriteTilesetWork(const TilesetWork& work, const std::filesystem::path& tilesetFile, std::string* error,
                      TilesetWritten* written = nullptr);

}  // namespace mv
