#include "editor/events/saved_event_io.h"

#include <algorithm>

#include "formats/record_line.h"
#include "formats/saved_event_file.h"

namespace mv {

std::variant<EventRecord, std::string> LoadSavedEvent(const std::filesystem::path& path) {
    std::string error;
    const auto bytes = ReadFileBytes(path, &error);
    if (!bytes) return error;
    const auto text = SavedEventText(*bytes);
    if (!text) return std::string("The file holds no event.");
    if (std::count(text->begin(), text->end(), kEventFieldSeparator) < 3) {
        return std::string("The event in the file is incomplete.");
    }
    auto record = EventRecord::Parse(*text);
    if (record.trigger.kind() == EventTrigger::Kind::Tile &&
        record.trigger.text.find(kTriggerPartSeparator) == std::string::npos) {
        return std::string("The event's trigger is damaged.");
    }
    return record;
}

bool SaveEvent(const std::filesystem::path& path, const EventRecord& record, std::string* error) {
    return WriteSavedEventFile(path, record, error);
}

}  // namespace mv
