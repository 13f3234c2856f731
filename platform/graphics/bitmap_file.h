#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/graphics/picture.h"

namespace mv::platform {

// Reads a bitmap file of any depth (1, 4 and 8 bits with a palette, 16, 24 or
// 32 bits) into an RGB32 picture. On failure the answer is empty and `error`
// (when given) says why, in words for a person.
std::optional<Picture> LoadBitmap(const std::filesystem::path& path, std::string* error = nullptr);

// Writes the picture as a 24-bit bottom-up bitmap file. The bytes go to a
// temporary file beside the target that is then renamed over it, so a failed
// save leaves the old file as it was. False (with `error`) on failure.
bool SaveBitmap(const Picture& picture, const std::filesystem::path& path,
                std::string* error = nullptr);

// The bytes SaveBitmap writes: a file header, an info header and the rows,
// bottom row first, each padded to a multiple of 4 bytes.
std::string EncodeBitmap24(const Picture& picture);

}  // namespace mv::platform
