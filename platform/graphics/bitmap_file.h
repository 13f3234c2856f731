#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/picture.h"

namespace mv::platform {

// Reads a bitmap file of any depth (1, 4 and 8 bits with a palette, 16, 24 or
// 32 bits) into an RGB32 picture. On failure the answer is empty and `error`
// (when given) says why, in words for a person.
// A file whose headers, palette or pixel data are not all in it is refused
// before the picture is made.
std::optional<Picture> LoadBitmap(const std::filesystem::path& path, std::string* error = nullptr);

// The same for the bytes of a bitmap file.
std::optional<Picture> DecodeBitmap(std::string_view bytes, std::string* error = nullptr);

// Why the bytes cannot be a whole bitmap file (its headers cut short, a size
// of 0, an unknown depth or coding, a palette or pixel data that is not all in
// the file), or nullopt when they can. Only the headers are read.
std::optional<std::string> BitmapDamage(std::string_view bytes);

// Writes the picture as a 24-bit bottom-up bitmap file through the one safe
// writer (WriteFileBytes), so a failed save leaves the old file as it was and
// a read-only file is refused. False (with `error`) on failure.
bool SaveBitmap(const Picture& picture, const std::filesystem::path& path,
                std::string* error = nullptr);

// The bytes SaveBitmap writes: a file header, an info header and the rows,
// bottom row first, each padded to a multiple of 4 bytes.
std::string EncodeBitmap24(const Picture& picture);

}  // namespace mv::platform
