/*
 * Resolves an NPC's event references into one event list. Each reference in the third field of the
 * NPC's grid record is looked up first among the Call Activation events stored at CellEvents (-2,
 * -2), and otherwise read as a saved-event file. The found texts are concatenated, each after the
 * event separator. One failing reference clears the list and leaves only a notice.
 */
#include "world/npc_events.h"

#include <filesystem>

#include "formats/event_field_rows.h"
#include "formats/event_records.h"
#include "formats/saved_event_file.h"
#include "formats/separated_fields.h"
#include "platform/system/stored_path.h"

namespace mv {

namespace {

constexpr const char* kCallFailure = "There was an error calling the event: ";

}  // namespace

// Names are compared with spaces trimmed on both sides, the first match wins, and no match gives
// an empty view.
std::string_view FindCallActivationEvent(std::string_view callEvents, std::string_view reference) {
    const std::string_view name = TrimBlanks(reference);
    for (std::string_view event : SplitSkippingEmpty(callEvents, kEventSeparator))
        if (TrimBlanks(PieceAt(event, kEventFieldSeparator, 0)) == name) return event;
    return {};
}

std::optional<std::filesystem::path> NpcEventFile(std::string_view reference) {
    // A path that would leave the program folder counts as missing.
    const auto path = platform::ResolveStoredPath(TrimBlanks(reference));
    std::error_code ec;
    // With an error_code the file test does not throw, so an unreadable path or a folder counts as
    // missing.
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    return path;
}

NpcEvents GatherNpcEvents(const LevelState& l, int x, int y) {
    NpcEvents out;
    const std::string_view record = l.NPCGrid.Get(x, y);
    if (record.empty()) return out;

    const std::vector<std::string_view> fields = SplitAll(record, ':');
    // A record with fewer than three fields cannot hold references, so it gets the generic call
    // notice and nothing runs.
    if (fields.size() < 3) {
        out.notice = kCallFailure;
        return out;
    }
    const std::string_view references = fields[2];
    // An empty reference field is not an error: nothing runs and there is no notice.
    if (references.empty()) return out;

    for (std::string_view piece : EventRefList::Pieces(references)) {
        const std::string_view reference = TrimBlanks(piece);
        const std::string_view named = FindCallActivationEvent(l.CellEvents.Get(-2, -2), reference);
        if (!named.empty()) {
            out.events += kEventSeparator;
            out.events += named;
            continue;
        }
        // Not a name: a saved-event file.
        const auto path = NpcEventFile(reference);
        if (!path) {
            // Clearing the partial list keeps earlier references from running, and run stays
            // false.
            out.events.clear();
            out.notice = "The path: " + std::string(reference) + " is missing!";
            return out;
        }
        const std::optional<std::string> event = ReadSavedEventText(*path);
        if (!event) {
            out.events.clear();
            out.notice = kCallFailure + std::string(piece);
            return out;
        }
        out.events += kEventSeparator;
        out.events += *event;
    }
    // run is set only once every reference has resolved.
    out.run = true;
    return out;
}

}  // namespace mv
