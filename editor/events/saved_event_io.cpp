#include "editor/events/saved_event_io.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "formats/action_records.h"
#include "formats/record_fit.h"
#include "formats/record_line.h"
#include "formats/saved_event_file.h"
#include "formats/single_item_file.h"

namespace mv {

namespace {

std::string_view WithoutLineEnds(std::string_view bytes) {
    const auto end = bytes.find_last_not_of(" \r\n");
    return end == std::string_view::npos ? std::string_view() : bytes.substr(0, end + 1);
}

// Nothing when the editor holds the actions exactly as written: each is one
// of the nine kinds and reads back to the same text.
std::optional<std::string> DamagedActions(std::string_view actions) {
    const ActionList list = ActionList::Parse(actions);
    if (list.Build() != actions) return std::string("The event's action list is damaged.");
    for (const EventAction& action : list.actions) {
        const auto data = action.Read();
        if (!data) return "The event holds an action of no known kind: " + action.text;
        if (EventAction::From(*data).text != action.text) return "The event holds a damaged action: " + action.text;
        if (auto unfit = UnfitField(*data)) return unfit;
    }
    return std::nullopt;
}

}  // namespace

std::variant<EventRecord, std::string> LoadSavedEvent(const std::filesystem::path& path, int levelWidth,
                                                      int levelHeight) {
    std::string error;
    const auto bytes = ReadFileBytes(path, &error);
    if (!bytes) return error;
    const auto text = SavedEventText(*bytes);
    if (!text) return std::string("The file holds no event.");
    // The file holds the event as Save Event writes it, and nothing else: a
    // second item, or the rest of an event whose double quote ended its item
    // early, would be left behind.
    if (WithoutLineEnds(*bytes) != WithoutLineEnds(FormatSingleItemFile(*text))) {
        return std::string("The file holds more than one event.");
    }
    // The whole event is checked before anything is taken from it: an event
    // has exactly four fields, and the editor must hold each as written.
    const auto separators = std::count(text->begin(), text->end(), kEventFieldSeparator);
    if (separators < 3) return std::string("The event in the file is incomplete.");
    if (separators > 3) return std::string("The event in the file has more fields than an event holds.");
    auto record = EventRecord::Parse(*text);
    // A tile trigger names a cell of this level, as a click on its map
    // gives it: the game refuses a map whose event lies anywhere else.
    if (record.trigger.kind() == EventTrigger::Kind::Tile) {
        const std::optional<std::pair<int, int>> cell = record.trigger.Cell();
        if (!cell) return "The event's trigger \"" + record.trigger.text + "\" is no tile of a map.";
        if (cell->first < 0 || cell->second < 0 || cell->first >= levelWidth || cell->second >= levelHeight)
            return "The event's trigger \"" + record.trigger.text + "\" lies outside this level (" +
                   std::to_string(levelWidth) + " x " + std::to_string(levelHeight) + " tiles).";
    }
    if (record.Build() != *text) return std::string("The event's conditions are damaged.");
    // A text that holds a character its field cannot (an event separator
    // inside a message splits the event in two once it is in the level).
    if (auto unfit = UnfitField(record)) return *unfit;
    if (auto damaged = DamagedActions(record.actions)) return *damaged;
    return record;
}

bool SaveEvent(const std::filesystem::path& path, const EventRecord& record, std::string* error) {
    return WriteSavedEventFile(path, record, error);
}

}  // namespace mv
