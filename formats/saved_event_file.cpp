/*
 * Reads and writes a saved-event file by passing the event record's text through the single-item
 * file format. Formatting builds the record and wraps it as one item, and parsing unwraps the item
 * and hands its text to EventRecord::Parse. Writing first refuses a record with an unfit field.
 */
#include "formats/saved_event_file.h"

#include "formats/record_fit.h"
#include "formats/single_item_file.h"

namespace mv {

std::string FormatSavedEventFile(const EventRecord& record) { return FormatSingleItemFile(record.Build()); }

std::optional<std::string> SavedEventText(std::string_view bytes) { return ParseSingleItemFile(bytes); }

std::optional<EventRecord> ParseSavedEventFile(std::string_view bytes) {
    const auto text = SavedEventText(bytes);
    // A file holding no item gives nothing here, and no record parse is tried.
    if (!text) return std::nullopt;
    return EventRecord::Parse(*text);
}

std::optional<std::string> ReadSavedEventText(const std::filesystem::path& path) {
    return ReadSingleItemFile(path);
}

std::optional<EventRecord> ReadSavedEventFile(const std::filesystem::path& path) {
    const auto text = ReadSavedEventText(path);
    if (!text) return std::nullopt;
    return EventRecord::Parse(*text);
}

bool WriteSavedEventFile(const std::filesystem::path& path, const EventRecord& record, std::string* error) {
    // The record is checked before any write is tried, so a record RefuseUnfit refuses never
    // reaches WriteSingleItemFile.
    if (RefuseUnfit(UnfitField(record), error)) return false;
    return WriteSingleItemFile(path, record.Build(), error);
}

}  // namespace mv
