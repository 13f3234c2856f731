#pragma once
// A saved-event file (".mve"): one event in a file of its own, as one record
// line holding one quoted text item, the event record, then CR LF.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formats/event_records.h"

namespace mv {

inline constexpr std::string_view kSavedEventFilter = "Morvane Events (*.mve)|*.mve";
inline constexpr std::string_view kSavedEventFolder = "\\events";

// The bytes of a saved-event file holding `record`.
std::string FormatSavedEventFile(const EventRecord& record);
// The event record text of a file's bytes: its first item, read as text.
// Nothing when the bytes hold no item.
std::optional<std::string> SavedEventText(std::string_view bytes);
std::optional<EventRecord> ParseSavedEventFile(std::string_view bytes);

// Reads a file; nothing when it cannot be read or holds no item.
std::optional<std::string> ReadSavedEventText(const std::filesystem::path& path);
std::optional<EventRecord> ReadSavedEventFile(const std::filesystem::path& path);
// Writes the file safely (a temporary file renamed over the target); on
// failure the previous file stays whole, false is returned and `error` holds
// the system's error text.
bool WriteSavedEventFile(const std::filesystem::path& path, const EventRecord& record, std::string* error = nullptr);

}  // namespace mv
