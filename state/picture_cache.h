#pragma once
// Pictures the game loads again and again (the NPC sheets of every map, the
// tileset picture, the night shading) are read from disk once and then
// handed out as shared copies, as long as the file has not changed.
#include <filesystem>
#include <optional>
#include <string>

#include <QImage>

namespace mv {

// Loads the bitmap at `file` (a resolved path), or answers the copy loaded
// before when the file's size and time are unchanged. On failure: nothing,
// with `error` saying why.
std::optional<QImage> LoadCachedPicture(const std::filesystem::path& file, std::string* error = nullptr);

// Forgets every cached picture.
void ClearPictureCache();

}  // namespace mv
