#pragma once
// An enemy set file (".mvl" in "\sets\enemies"): one record line holding one
// text item, a level's LevelEnemyList without the encounter rate.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formats/level_objects.h"

namespace mv {

inline constexpr const char* kEnemySetFolder = "\\sets\\enemies";

// The list the file holds. Fails (std::nullopt, `error` set) when the file
// holds no item, a double quote inside its item, or an entry with fewer than
// its three ":" fields, so the editor can say the set is damaged instead of
// listing half of it.
std::optional<LevelEnemyList> ParseEnemySetFile(std::string_view bytes, std::string* error = nullptr);
std::string FormatEnemySetFile(const LevelEnemyList& list);

std::optional<LevelEnemyList> ReadEnemySetFile(const std::filesystem::path& path, std::string* error = nullptr);
bool WriteEnemySetFile(const std::filesystem::path& path, const LevelEnemyList& list, std::string* error = nullptr);

}  // namespace mv
