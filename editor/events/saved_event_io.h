#pragma once
// Save Event and Load Event without the dialogs: one event to or from a
// saved-event file. A file is read and checked whole before anything of the
// editor changes.
#include <filesystem>
#include <string>
#include <variant>

#include "formats/event_records.h"

namespace mv {

inline constexpr const char* kEventsOutsideText = "Please don't work with events outside the Morvane folder!";
inline constexpr const char* kSaveEventFailedText = "There was an error saving an event!";
inline constexpr const char* kLoadEventFailedText = "There was an error loading the event!";

// The record of a saved-event file, or the reason it cannot be loaded: the
// file cannot be read, holds no event or an event that does not fit the
// level being edited, `levelWidth` x `levelHeight` tiles (not exactly four
// fields, a tile trigger that is no cell of the level, a condition or action
// that would not come back as written, a text holding a character that
// would break the event once it is in the level).
std::variant<EventRecord, std::string> LoadSavedEvent(const std::filesystem::path& path, int levelWidth,
                                                      int levelHeight);

// Writes the event; on failure returns false with the system's error text.
bool SaveEvent(const std::filesystem::path& path, const EventRecord& record, std::string* error);

}  // namespace mv
