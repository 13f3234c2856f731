/*
 * Turns event references into event text. CalledEvent looks for a map event whose name field
 * matches the reference exactly, and SavedEvent reads a saved-event file at a path that must
 * resolve inside the program folder. ResolveEventReference tries the name first, so a map event
 * shadows a file with the same name. ResolveEventReferences joins the resolved events into one
 * list.
 */
#include "events/event_refs.h"

#include <optional>

#include "formats/event_field_rows.h"
#include "formats/event_records.h"
#include "formats/saved_event_file.h"
#include "formats/separated_fields.h"
#include "platform/system/stored_path.h"
#include "state/game_state.h"

namespace mv {

namespace {

std::optional<std::string> CalledEvent(const LevelState& level, std::string_view name) {
    // The map's called events are kept at cell -2,-2. The first whose field 0 matches wins, and
    // the whole element is returned, trigger and conditions included.
    for (std::string_view event : SplitSkippingEmpty(level.CellEvents.Get(-2, -2), kEventSeparator))
        if (PieceAt(event, kEventFieldSeparator, 0) == name) return std::string(event);
    return std::nullopt;
}

std::optional<std::string> SavedEvent(std::string_view reference) {
    // Blanks are trimmed only for the file path; the name lookup above uses the reference as
    // given.
    const std::string_view stored = TrimBlanks(reference);
    if (stored.empty()) return std::nullopt;
    // A path that would leave the program folder counts as unreadable.
    const auto path = platform::ResolveStoredPath(stored);
    if (!path) return std::nullopt;
    return ReadSavedEventText(*path);
}

}  // namespace

std::optional<std::string> ResolveEventReference(const LevelState& level, std::string_view reference) {
    if (std::optional<std::string> event = CalledEvent(level, reference)) return event;
    return SavedEvent(reference);
}

std::string ResolveEventReferences(const LevelState& level, std::string_view references) {
    std::string events;
    for (const std::string& reference : EventRefList::Parse(references).refs) {
        const std::optional<std::string> event = ResolveEventReference(level, reference);
        if (!event) continue;
        // A separator goes before every event, so the result is itself an event list; failed
        // references leave no gap.
        events += kEventSeparator;
        events += *event;
    }
    return events;
}

}  // namespace mv
