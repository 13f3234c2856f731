/*
 * Gathers the event records of an item's saved-event files into one string, and fails as a whole
 * if any path cannot be resolved or read.
 */
#include "player/item_events.h"

#include "formats/event_records.h"
#include "formats/saved_event_file.h"
#include "platform/system/stored_path.h"

namespace mv {

std::optional<std::string> ReadItemEvents(const std::vector<std::string>& storedPaths) {
    std::string events;
    for (const std::string& path : storedPaths) {
        const std::optional<std::filesystem::path> file = platform::ResolveStoredPath(path);
        if (!file) return std::nullopt;
        const std::optional<std::string> record = ReadSavedEventText(*file);
        if (!record) return std::nullopt;
        // Each record is preceded by the separator, so an empty path list gives an empty string
        // rather than nullopt.
        events += kEventSeparator;
        events += *record;
    }
    return events;
}

}  // namespace mv
