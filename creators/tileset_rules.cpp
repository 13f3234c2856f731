/*
 * Holds the tileset creator's rules apart from its widgets: file naming, placing and copying tile
 * blocks, the work in progress, and reading and writing a tileset together with its picture.
 * TilesetWork keeps the tileset picture and the passability values, plus a changed flag: Reset and
 * Replace clear the flag, while PasteTile and SetPassable set it. ReadTilesetForEditing reads the
 * tileset file and then the picture it names, inside one ReadTilesetPair call, and returns both
 * along with their marks. WriteTilesetWork derives the picture path from the tileset's file name
 * and writes both files through WriteFilesTogether.
 */
#include "creators/tileset_rules.h"

#include <cctype>
#include <cmath>
#include <system_error>

#include "formats/field_fit.h"
#include "formats/record_line.h"
#include "formats/single_item_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/raster_ops.h"
#include "platform/system/file_listing.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "state/tileset_pair.h"

namespace mv {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower gets each byte as unsigned char, since passing a negative char is undefined; the
    // result is a byte-wise lower-casing used for every case-insensitive comparison here.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

constexpr std::string_view kExtension = ".mvt";

}  // namespace

std::filesystem::path WithTilesetExtension(const std::filesystem::path& chosen) {
    const std::string name = chosen.filename().string();
    // Any letter case of the extension counts: "A.MVT" is kept as it is, while "a.txt" becomes
    // "a.txt.mvt" because only the ending is checked.
    if (name.size() >= kExtension.size() && Lower(name.substr(name.size() - kExtension.size())) == kExtension)
        return chosen;
    std::filesystem::path out = chosen;
    out.replace_filename(name + std::string(kExtension));
    return out;
}

std::string TilesetPictureNameOf(std::string_view tilesetFileName) {
    // Only the last extension is replaced: "forest.mvt" gives "forest.bmp", "a.b.mvt" gives
    // "a.b.bmp", and a name without a dot gets ".bmp" appended.
    const std::size_t dot = tilesetFileName.rfind('.');
    const std::string_view base = dot == std::string_view::npos ? tilesetFileName : tilesetFileName.substr(0, dot);
    return std::string(base) + ".bmp";
}

std::optional<std::string> UnfitTilesetName(std::string_view tilesetFileName) {
    // The name is typed in the save dialog's own box.
    constexpr std::string_view kBox = "File name";
    // The tileset name is checked first; the picture name derived from it is then checked against
    // the TilesetPictureName record field. The first notice found is returned, or nullopt when
    // both fit.
    if (auto unfit = UnfitTilesetNameNotice(kBox, tilesetFileName)) return unfit;
    return UnfitBoxNotice(RecordField::TilesetPictureName, kBox, TilesetPictureNameOf(tilesetFileName));
}

bool IsLoadedTileset(std::string_view loadedtileset, std::string_view savedFileName) {
    return Lower(loadedtileset) == Lower(savedFileName);
}

std::optional<std::filesystem::path> OtherTilesetOfPicture(const std::filesystem::path& tilesetsFolder,
                                                           std::string_view pictureName,
                                                           const std::filesystem::path& self) {
    std::error_code ec;
    const std::string wanted = Lower(pictureName);
    // In the listing's order: the first that names the picture.
    for (const std::filesystem::path& name : platform::ListFiles(tilesetsFolder, "*" + std::string(kExtension))) {
        const std::filesystem::path p = tilesetsFolder / name;
        // On error, equivalent sets ec and returns false, so a self that does not exist yet skips
        // nothing.
        if (std::filesystem::equivalent(p, self, ec)) continue;
        const std::optional<TilesetFile> file =
            ReadTilesetFile(p, nullptr, TileValues::Lenient, kTilesetFileMaxBytes);
        if (file && Lower(file->pictureName) == wanted) return p;
    }
    return std::nullopt;
}

int BlockOrigin(int pixel, bool snap) {
    // Without snapping, the block is centred on the pointer by starting half a tile to its left or
    // above it.
    if (!snap) return pixel - kTilePixels / 2;
    // floor rounds toward minus infinity, so pixel -1 gives -kTilePixels, whereas integer division
    // would give 0; pixel 0 up to kTilePixels-1 gives 0.
    return static_cast<int>(std::floor(static_cast<double>(pixel) / kTilePixels)) * kTilePixels;
}

platform::Picture CopyBlock(const platform::Picture& source, int x, int y) {
    platform::Picture block = platform::NewPicture(kTilePixels, kTilePixels);
    // With no source picture, the block stays as NewPicture made it.
    if (!source.isNull()) platform::BitBlt(block, 0, 0, kTilePixels, kTilePixels, source, x, y);
    return block;
}

void TilesetWork::Reset() {
    picture_ = platform::NewPicture(kTilesetPicturePixels, kTilesetPicturePixels);
    tiles_ = TilesetFile::Blank("");
    changed_ = false;
}

void TilesetWork::PasteTile(const platform::Picture& block, int tx, int ty) {
    if (!TilesetFile::HasTile(tx, ty)) return;
    // Pasting always marks the work as changed, even if the pixels are the same.
    platform::BitBlt(picture_, tx * kTilePixels, ty * kTilePixels, kTilePixels, kTilePixels, block, 0, 0);
    changed_ = true;
}

void TilesetWork::SetPassable(int tx, int ty, bool passable) {
    if (!TilesetFile::HasTile(tx, ty)) return;
    // Whatever the tile held (0 or another value a file gave it), the brush
    // makes it passable or impassable.
    const int v = passable ? kTilePassable : kTileImpassable;
    // Brushing a tile that already holds the value leaves changed_ as it was, so this alone never
    // creates unsaved work.
    if (tiles_.value(tx, ty) == v) return;
    tiles_.setValue(tx, ty, v);
    changed_ = true;
}

TilesetFile TilesetWork::ToFile(std::string pictureName) const {
    TilesetFile file = tiles_;
    file.pictureName = std::move(pictureName);
    return file;
}

void TilesetWork::Replace(const TilesetFile& file, const platform::Picture& picture) {
    // The loaded picture is copied onto a fresh picture of kTilesetPicturePixels, so the work
    // picture keeps that size whatever size the file had.
    picture_ = platform::NewPicture(kTilesetPicturePixels, kTilesetPicturePixels);
    platform::BitBlt(picture_, 0, 0, kTilesetPicturePixels, kTilesetPicturePixels, picture, 0, 0);
    tiles_ = file;
    changed_ = false;
}

std::optional<ReadTileset> ReadTilesetForEditing(const std::filesystem::path& tilesetFile, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<ReadTileset> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::optional<ReadTileset> tileset;
    std::string failure;
    // The file and its picture as one save left them.
    const bool read = ReadTilesetPair(
        tilesetFile,
        [&](const SettledFolders& pair) {
            // Clears any earlier result of this callback, so a failed attempt never leaves an
            // older tileset behind.
            tileset.reset();
            const auto from = pair.Source(tilesetFile, &failure);
            if (!from) return;
            const std::optional<FileMark> fileMark = MarkOfFileRead(*from);
            const std::optional<TilesetFile> file = ReadTilesetFile(*from, &failure);
            if (!file) return;
            const std::optional<std::filesystem::path> picturePath =
                platform::ResolveStoredPath(TilesetPicturePath(file->pictureName));
            if (!picturePath) {
                failure = "The tileset's picture name cannot be used: " + file->pictureName;
                return;
            }
            const auto pictureFrom = pair.Source(*picturePath, &failure);
            if (!pictureFrom) return;
            const std::optional<FileMark> pictureMark = MarkOfFileRead(*pictureFrom);
            std::string why;
            std::optional<platform::Picture> picture = platform::LoadBitmap(*pictureFrom, &why);
            if (!picture) {
                failure = "Its picture " + file->pictureName + " cannot be read: " + why;
                return;
            }
            // The marks are checked only after both reads succeeded; a missing mark is reported as
            // a change during reading.
            if (!fileMark || !pictureMark) {
                failure = "The file changed while it was read.";
                return;
            }
            tileset = ReadTileset{*file, std::move(*picture), *fileMark, *picturePath, *pictureMark};
        },
        &failure);
    // failure holds the message of whichever step, either ReadTilesetPair or the callback, stopped
    // first.
    if (!read || !tileset) return fail(failure);
    return tileset;
}

std::optional<std::filesystem::path> TilesetPictureFileOf(const std::filesystem::path& tilesetFile,
                                                          std::string* error) {
    const std::optional<std::string> fileName = platform::RecordSpelling(tilesetFile.filename());
    // A file name that cannot be spelled in the record files stops the save before any file is
    // touched.
    if (!fileName) {
        if (error) *error = "The tileset's name cannot be spelled in Morvane's files: nothing was written.";
        return std::nullopt;
    }
    const std::string pictureName = TilesetPictureNameOf(*fileName);
    std::optional<std::filesystem::path> picturePath = platform::ResolveStoredPath(TilesetPicturePath(pictureName));
    if (!picturePath && error) *error = "The picture name cannot be used: " + pictureName;
    return picturePath;
}

bool WriteTilesetWork(const TilesetWork& work, const std::filesystem::path& tilesetFile, std::string* error,
                      TilesetWritten* written) {
    const std::optional<std::filesystem::path> picturePath = TilesetPictureFileOf(tilesetFile, error);
    if (!picturePath) return false;
    // The tileset file names its picture as the picture was named, not as a
    // file of another letter case that the name found.
    const std::string pictureName =
        TilesetPictureNameOf(platform::RecordSpelling(tilesetFile.filename()).value_or(std::string()));
    if (work.picture().isNull()) {
        if (error) *error = "There is no picture to save.";
        return false;
    }
    std::error_code ec;
    // Errors here are dropped into ec; a missing folder then surfaces as a failure of the write
    // below.
    std::filesystem::create_directories(picturePath->parent_path(), ec);
    // The picture and the tileset file are one save: neither replaces its old
    // file unless both can, so a passability never goes with another picture.
    const std::string picture = platform::EncodeBitmap24(work.picture());
    const std::string tileset = FormatSingleItemFile(work.ToFile(pictureName).Build());
    if (!WriteFilesTogether({{*picturePath, picture}, {tilesetFile, tileset}}, error)) return false;
    // The marks describe the exact bytes written, for later comparison with what is on disk.
    if (written) *written = TilesetWritten{MarkOfBytes(tileset), *picturePath, MarkOfBytes(picture)};
    return true;
}

}  // namespace mv
