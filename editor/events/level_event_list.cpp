#include "editor/events/level_event_list.h"

#include <deque>
#include <unordered_map>

#include "formats/event_records.h"

namespace mv {

std::vector<std::string> LevelEventPieces(std::string_view levelEvents) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= levelEvents.size()) {
        auto end = levelEvents.find(kEventSeparator, start);
        if (end == std::string_view::npos) end = levelEvents.size();
        if (end > start) pieces.emplace_back(levelEvents.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string JoinLevelEvents(const std::vector<std::string>& pieces) {
    std::string text;
    for (const auto& piece : pieces) {
        text += kEventSeparator;
        text += piece;
    }
    return text;
}

std::string EventDisplayText(std::string_view event) {
    // Only the name and the trigger make the display text: the conditions
    // and actions behind them are left unread.
    const auto nameEnd = event.find(kEventFieldSeparator);
    const auto triggerEnd =
        nameEnd == std::string_view::npos ? nameEnd : event.find(kEventFieldSeparator, nameEnd + 1);
    return EventRecord::Parse(event.substr(0, triggerEnd)).DisplayText();
}

std::vector<std::string> LevelEventEntries(std::string_view levelEvents) {
    std::vector<std::string> entries;
    for (const auto& piece : LevelEventPieces(levelEvents)) entries.push_back(EventDisplayText(piece));
    return entries;
}

bool LevelHasEventNamed(std::string_view levelEvents, std::string_view name, int except) {
    const auto pieces = LevelEventPieces(levelEvents);
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        if (i != except && EventRecord::Parse(pieces[i]).name == name) return true;
    }
    return false;
}

EventCommit LevelEventList::Commit(std::string_view name, std::string_view record, bool editing, int editedIndex) {
    if (name.empty()) return EventCommit::NoName;
    auto pieces = LevelEventPieces(levelEvents);
    const bool replace = editing && editedIndex >= 0 && editedIndex < static_cast<int>(pieces.size());
    if (LevelHasEventNamed(levelEvents, name, replace ? editedIndex : -1)) return EventCommit::DuplicateName;
    if (replace) {
        pieces[editedIndex] = std::string(record);
        levelEvents = JoinLevelEvents(pieces);
        return EventCommit::Replaced;
    }
    levelEvents += kEventSeparator;
    levelEvents += record;
    return EventCommit::Added;
}

bool LevelEventList::Remove(int index) {
    auto pieces = LevelEventPieces(levelEvents);
    if (index < 0 || index >= static_cast<int>(pieces.size())) return false;
    removedEvent = pieces[index];
    pieces.erase(pieces.begin() + index);
    levelEvents = JoinLevelEvents(pieces);
    return true;
}

bool LevelEventList::UndoRemove() {
    if (removedEvent.empty()) return false;
    if (LevelHasEventNamed(levelEvents, EventRecord::Parse(removedEvent).name)) return false;
    levelEvents += kEventSeparator;
    levelEvents += removedEvent;
    removedEvent.clear();
    return true;
}

int LevelEventList::Move(int index, int direction) {
    auto pieces = LevelEventPieces(levelEvents);
    const int count = static_cast<int>(pieces.size());
    const int target = index + direction;
    if (index < 0 || index >= count || target < 0 || target >= count) {
        return (index < 0 && direction > 0 && count > 0) ? 0 : index;
    }
    std::swap(pieces[index], pieces[target]);
    levelEvents = JoinLevelEvents(pieces);
    return target;
}

void LevelEventList::Sync(const std::vector<std::string>& entries) {
    auto pieces = LevelEventPieces(levelEvents);
    // Each display text's events in list order, taken one by one.
    std::unordered_map<std::string, std::deque<std::size_t>> byText;
    for (std::size_t i = 0; i < pieces.size(); ++i) byText[EventDisplayText(pieces[i])].push_back(i);
    std::vector<bool> used(pieces.size(), false);
    std::vector<std::string> ordered;
    ordered.reserve(pieces.size());
    for (const auto& entry : entries) {
        auto found = byText.find(entry);
        if (found == byText.end() || found->second.empty()) continue;
        const auto i = found->second.front();
        found->second.pop_front();
        used[i] = true;
        ordered.push_back(pieces[i]);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!used[i]) ordered.push_back(pieces[i]);
    }
    levelEvents = JoinLevelEvents(ordered);
}

}  // namespace mv
