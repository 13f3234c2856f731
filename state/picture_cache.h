#pragma once
// Pictures the game loads again and again (the NPC sheets of every map, the
// tileset picture, the night shading) are read from disk once and then
// handed out as shared copies, as long as the file has not changed (the
// same file, of the same size and times).
#include <filesystem>
#include <optional>
#include <string>

#include <QImage>

namespace mv {

// Loads the bitmap at `file` (a resolved path), or answers the copy loaded
// before when the same file is there, its size and times unchanged. On failure: nothing,
// with `error` saying why.
std::optional<QImage> LoadCachedPicture(const std::filesystem::path& file, std::string* error = nullptr);

// Forgets every cached picture.
void ClearPictureCache();

}  // namespace mv
