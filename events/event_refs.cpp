#include "events/event_refs.h"

#include <optional>
#include <vector>

#include "formats/event_field_rows.h"
#include "formats/event_records.h"
#include "formats/saved_event_file.h"
#include "formats/separated_fields.h"
#include "platform/system/stored_path.h"
#include "state/game_state.h"

namespace mv {

namespace {

constexpr std::string_view kReferenceSeparator = ", ";

std::vector<std::string_view> SplitReferences(std::string_view list) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(kReferenceSeparator, start);
        out.push_back(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + kReferenceSeparator.size();
    }
}

std::optional<std::string> CalledEvent(const LevelState& level, std::string_view name) {
    for (std::string_view event : SplitSkippingEmpty(level.CellEvents.Get(-2, -2), kEventSeparator))
        if (PieceAt(event, kEventFieldSeparator, 0) == name) return std::string(event);
    return std::nullopt;
}

std::optional<std::string> SavedEvent(std::string_view reference) {
    const std::string_view stored = TrimBlanks(reference);
    if (stored.empty()) return std::nullopt;
    // A path that would leave the program folder counts as unreadable.
    const auto path = platform::ResolveStoredPath(stored);
    if (!path) return std::nullopt;
    return ReadSavedEventText(*path);
}

}  // namespace

std::string ResolveEventReferences(const LevelState& level, std::string_view references) {
    std::string events;
    if (references.empty()) return events;
    for (std::string_view reference : SplitReferences(references)) {
        std::optional<std::string> event = CalledEvent(level, reference);
        if (!event) event = SavedEvent(reference);
        if (!event) continue;
        events += kEventSeparator;
        events += *event;
    }
    return events;
}

}  // namespace mv
