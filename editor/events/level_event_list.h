#pragma once
// The level's events as the event editor's list handles them: the text
// `LevelEvents` (events each behind "Ü") and the event kept for Undo Remove.
// Every change keeps the other events byte for byte. Positions count the
// non-empty events from 0, so two events that share a display text are
// still two entries.
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The non-empty events of a level's list, in order, each as written.
std::vector<std::string> LevelEventPieces(std::string_view levelEvents);
std::string JoinLevelEvents(const std::vector<std::string>& pieces);
// An event's display text (name " - " position), read from its record.
std::string EventDisplayText(std::string_view event);
// The list's entries: each event's display text, in order.
std::vector<std::string> LevelEventEntries(std::string_view levelEvents);
// True when an event of the list other than the one at `except` is named `name`.
bool LevelHasEventNamed(std::string_view levelEvents, std::string_view name, int except = -1);

inline constexpr const char* kNoEventNameText = "You forgot to name the event!";
inline constexpr const char* kDuplicateEventNameText = "You cannot have more than one event with the same name!";

enum class EventCommit { Added, Replaced, NoName, DuplicateName };

struct LevelEventList {
    std::string& levelEvents;   // the level's LevelEvents
    std::string& removedEvent;  // RemovedEvent: empty when none is held

    // Done: `record` is the composed event. A new event goes to the end; an
    // edited event (at `editedIndex`) keeps its place. An edited event that
    // has left the list meanwhile is added as a new event, never lost.
    EventCommit Commit(std::string_view name, std::string_view record, bool editing, int editedIndex);
    // Removes the event at `index` and keeps it for Undo Remove.
    bool Remove(int index);
    // Puts the kept event back at the end; refused (false) while the level
    // already holds an event of its name, and then it stays kept.
    bool UndoRemove();
    // Up (-1) or down (+1): the event at `index` changes places with its
    // neighbour. Returns the entry to select afterwards (as the list does:
    // "Down" with nothing selected selects the first entry).
    int Move(int index, int direction);
    // Rewrites the events in the order of `entries` (the list's display
    // texts): the k-th entry with a display text takes the k-th event with
    // that text, so events that share a display text are all kept. Events
    // the entries do not name stay, at the end.
    void Sync(const std::vector<std::string>& entries);
};

}  // namespace mv
