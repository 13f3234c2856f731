#pragma once
// The level's events as the event editor's list handles them: the text
// `LevelEvents` (events each behind "Ü") and the event kept for Undo Remove.
// Every change keeps the other events byte for byte. Positions count the
// non-empty events from 0, so two events that share a display text are
// still two entries.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "editor/map/marked_list.h"

namespace mv {

// The non-empty events of a level's list, in order, each as written.
std::vector<std::string> LevelEventPieces(std::string_view levelEvents);
std::string JoinLevelEvents(const std::vector<std::string>& pieces);
// An event's display text (name " - " position), read from its record.
std::string EventDisplayText(std::string_view event);
// The list's entries: each event's display text, in order.
std::vector<std::string> LevelEventEntries(std::string_view levelEvents);

inline constexpr const char* kNoEventNameText = "You forgot to name the event!";
inline constexpr const char* kDuplicateEventNameText = "You cannot have more than one event with the same name!";

enum class EventCommit { Added, Replaced, NoName, DuplicateName };

// The list keeps the events it has read split, with their display texts and
// an index of their names, and changes only the event a command touches, in
// the text and in what it keeps: a level of thousands of events is not read
// again on every click. Whoever else writes the text (a map load, a test) is
// noticed on the next call, which then reads the text afresh.
class LevelEventList {
public:
    LevelEventList(std::string& levelEvents, std::string& removedEvent);
    // The level's own text: every write goes through it, so the map's event
    // marks follow.
    LevelEventList(MarkedList& levelEvents, std::string& removedEvent);

    // The events as the list shows them: their number, each one's record as
    // written and its display text, all display texts in order.
    int Count();
    std::string_view EventAt(int index);
    const std::string& DisplayTextAt(int index);
    const std::vector<std::string>& Entries();
    // True when an event other than the one at `except` is named `name`.
    bool HasEventNamed(std::string_view name, int except = -1);
    // How many times the whole text has been read: a view of the entries
    // kept in step with the commands is out of step when this has grown.
    std::uint64_t Readings() const { return readings_; }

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

private:
    struct Event {
        std::size_t start = 0;   // where its record begins in the text
        std::size_t length = 0;  // the record's length, never 0
        std::string name;
    };

    // Reads the text afresh when it is not the text this list last saw.
    void Refresh();
    void Read();
    // Rebuilding the text from its non-empty pieces (what Remove, the
    // reordering and the Done of an edited event do) drops empty pieces and
    // anything before the first "Ü"; done once, the text stays so.
    void MakeWhole();
    // Replaces `length` bytes at `at` of the text, and of the copy kept to
    // notice other writers, with `bytes`.
    void Splice(std::size_t at, std::size_t length, std::string_view bytes);
    void Append(std::string_view record);
    // The event at `from` goes to `to`; those between move up or down one.
    void Relocate(std::size_t from, std::size_t to);
    // When `entries` differ from the list's own entries, from `same` on, by
    // one entry taken out and put back elsewhere: where from, where to.
    std::optional<std::pair<std::size_t, std::size_t>> OneEntryMoved(const std::vector<std::string>& entries,
                                                                     std::size_t same) const;
    void Replace(int index, std::string_view record);
    // A record holding "Ü" or nothing at all is more or fewer than one event
    // of the text: the text is read again after it is written.
    static bool OneEvent(std::string_view record);
    void CountName(const std::string& name, int by);
    bool Named(std::string_view name, int except);

    const std::string& text() const;
    // Replaces `length` bytes at `at` of the level's text only.
    void Write(std::size_t at, std::size_t length, std::string_view bytes);
    void WriteAll(std::string text);

    std::string* plain_ = nullptr;  // the text, when no MarkedList holds it
    MarkedList* marked_ = nullptr;
    std::string& removed_;
    std::string seen_;  // the text as this list last read or wrote it
    std::uint64_t readings_ = 0;
    bool whole_ = true;  // the text is exactly "Ü" and each event, in turn
    std::vector<Event> events_;
    std::vector<std::string> entries_;
    std::unordered_map<std::string, int> nameCounts_;
    bool namesCounted_ = false;  // nameCounts_ holds every event's name
};

}  // namespace mv
