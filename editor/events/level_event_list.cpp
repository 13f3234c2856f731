/*
 * Splits a level's event text into events, each behind the event separator, and keeps for each one
 * its place in the text, its display text and its name. This lets a command edit only the bytes of
 * the event it touches. Each query and command runs Refresh before using the kept events: Refresh
 * compares the text with seen_, the copy this list last read or wrote, and reads the whole text
 * again when another writer has changed it. Each change updates seen_ together with its write.
 * Remove, Replace, Move and Sync call MakeWhole first, so the events sit exactly one separator
 * apart and their starts can be shifted by plain arithmetic. Name counts are built only when a
 * name is first looked up.
 */
#include "editor/events/level_event_list.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "formats/event_records.h"

namespace mv {

namespace {

// An event's name and trigger: only these make its display text and its
// name, so the conditions and actions behind them are left unread.
EventRecord NameAndTrigger(std::string_view event) {
    const auto nameEnd = event.find(kEventFieldSeparator);
    // With no first separator, the whole event is parsed. With only one separator, triggerEnd is
    // npos, so substr also takes everything.
    const auto triggerEnd =
        nameEnd == std::string_view::npos ? nameEnd : event.find(kEventFieldSeparator, nameEnd + 1);
    return EventRecord::Parse(event.substr(0, triggerEnd));
}

}  // namespace

// Empty pieces are skipped: "ÜAÜÜB" gives "A" and "B". The `<=` bound lets the last piece be
// taken, and start = size + 1 ends the loop.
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
        // Each piece goes behind its own separator, so joining LevelEventPieces gives the whole
        // form that MakeWhole produces.
        text += kEventSeparator;
        text += piece;
    }
    return text;
}

std::string EventDisplayText(std::string_view event) { return NameAndTrigger(event).DisplayText(); }

std::vector<std::string> LevelEventEntries(std::string_view levelEvents) {
    std::vector<std::string> entries;
    for (const auto& piece : LevelEventPieces(levelEvents)) entries.push_back(EventDisplayText(piece));
    return entries;
}

// Exactly one of plain_ and marked_ is set; text, Write and WriteAll choose between them.
LevelEventList::LevelEventList(std::string& levelEvents, std::string& removedEvent)
    : plain_(&levelEvents), removed_(removedEvent) {}

LevelEventList::LevelEventList(MarkedList& levelEvents, std::string& removedEvent)
    : marked_(&levelEvents), removed_(removedEvent) {}

const std::string& LevelEventList::text() const { return marked_ ? marked_->text() : *plain_; }

void LevelEventList::Write(std::size_t at, std::size_t length, std::string_view bytes) {
    if (marked_)
        marked_->Replace(at, length, bytes);
    else
        plain_->replace(at, length, bytes);
}

void LevelEventList::WriteAll(std::string text) {
    if (marked_)
        *marked_ = std::move(text);
    else
        *plain_ = std::move(text);
}

void LevelEventList::Refresh() {
    // readings_ is 0 before the first read, which forces that read even when the text equals the
    // empty seen_.
    if (readings_ == 0 || text() != seen_) Read();
}

void LevelEventList::Read() {
    events_.clear();
    entries_.clear();
    nameCounts_.clear();
    namesCounted_ = false;
    const std::string_view text = this->text();
    // At most one event per "Ü" and one more: reserved once, not grown.
    const auto most = static_cast<std::size_t>(std::count(text.begin(), text.end(), kEventSeparator)) + 1;
    events_.reserve(most);
    entries_.reserve(most);
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(kEventSeparator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) {
            auto record = NameAndTrigger(text.substr(start, end - start));
            entries_.push_back(record.DisplayText());
            events_.push_back({start, end - start, std::move(record.name)});
        }
        start = end + 1;
    }
    // Whole means empty, or starting with a separator, not ending with one and holding no two in a
    // row. "ÜAÜB" is whole; "AÜB", "ÜAÜ" and "ÜAÜÜB" are not.
    whole_ = text.empty() || (text.front() == kEventSeparator && text.back() != kEventSeparator &&
                              text.find(std::string(2, kEventSeparator)) == std::string_view::npos);
    seen_ = text;
    ++readings_;
}

void LevelEventList::MakeWhole() {
    // An already whole text is left as it is, with no rewrite and no write through a MarkedList.
    if (whole_) return;
    std::string text;
    for (auto& event : events_) {
        text += kEventSeparator;
        const std::size_t start = text.size();
        // Starts are rewritten to the new places. Names and display texts stay, since only the
        // bytes outside the events drop out.
        text.append(this->text(), event.start, event.length);
        event.start = start;
    }
    // seen_ takes the rebuilt text before WriteAll moves it away, so the next Refresh sees no
    // outside change.
    seen_ = text;
    WriteAll(std::move(text));
    whole_ = true;
}

void LevelEventList::Splice(std::size_t at, std::size_t length, std::string_view bytes) {
    Write(at, length, bytes);
    seen_.replace(at, length, bytes);
}

bool LevelEventList::OneEvent(std::string_view record) {
    // An empty record or one holding a separator breaks the one-event-per-slot bookkeeping, so
    // callers read the text again.
    return !record.empty() && record.find(kEventSeparator) == std::string_view::npos;
}

void LevelEventList::CountName(const std::string& name, int by) {
    // Does nothing until Named has counted every name; Read clears the counts and marks them
    // uncounted again.
    if (!namesCounted_) return;
    auto found = nameCounts_.try_emplace(name, 0).first;
    found->second += by;
    // A count that falls to zero is erased, so find in Named means at least one event holds the
    // name.
    if (found->second == 0) nameCounts_.erase(found);
}

int LevelEventList::Count() {
    Refresh();
    return static_cast<int>(events_.size());
}

std::string_view LevelEventList::EventAt(int index) {
    Refresh();
    const Event& event = events_.at(static_cast<std::size_t>(index));
    return std::string_view(text()).substr(event.start, event.length);
}

const std::string& LevelEventList::DisplayTextAt(int index) {
    Refresh();
    return entries_.at(static_cast<std::size_t>(index));
}

const std::vector<std::string>& LevelEventList::Entries() {
    Refresh();
    return entries_;
}

bool LevelEventList::HasEventNamed(std::string_view name, int except) {
    Refresh();
    return Named(name, except);
}

bool LevelEventList::Named(std::string_view name, int except) {
    if (!namesCounted_) {
        // Counted when first asked: a list that is only shown (a map load
        // with the editor open) never needs them.
        nameCounts_.reserve(events_.size());
        namesCounted_ = true;
        for (const Event& event : events_) CountName(event.name, +1);
    }
    const auto found = nameCounts_.find(std::string(name));
    if (found == nameCounts_.end()) return false;
    // Example: two events named "A" with except at one of them gives 2 > 1, so true; a single "A"
    // at except gives 1 > 1, so false.
    const bool exceptHasIt = except >= 0 && except < static_cast<int>(events_.size()) && events_[except].name == name;
    return found->second > (exceptHasIt ? 1 : 0);
}

void LevelEventList::Append(std::string_view record) {
    std::string added(1, kEventSeparator);
    added += record;
    // The new record starts one byte past the old end, right after its separator.
    const std::size_t start = text().size() + 1;
    Write(text().size(), 0, added);
    seen_ += added;
    if (!OneEvent(record)) {
        // A record that is not exactly one event is re-split by a full Read rather than patched
        // in.
        Read();
        return;
    }
    auto parsed = NameAndTrigger(record);
    entries_.push_back(parsed.DisplayText());
    CountName(parsed.name, +1);
    events_.push_back({start, record.size(), std::move(parsed.name)});
}

void LevelEventList::Replace(int index, std::string_view record) {
    // MakeWhole makes the starts exact, so the shift below applies unchanged to every later event.
    MakeWhole();
    Event& event = events_[index];
    Splice(event.start, event.length, record);
    if (!OneEvent(record)) {
        Read();
        return;
    }
    // Can be negative: a 10-byte record over a 7-byte one shifts later starts by +3; the reverse
    // shifts them by -3.
    const auto grown = static_cast<std::ptrdiff_t>(record.size()) - static_cast<std::ptrdiff_t>(event.length);
    event.length = record.size();
    for (std::size_t i = index + 1; i < events_.size(); ++i) events_[i].start += grown;
    auto parsed = NameAndTrigger(record);
    entries_[index] = parsed.DisplayText();
    // Counts are adjusted only if already built; the old name is counted down before the new one
    // is counted up.
    CountName(event.name, -1);
    CountName(parsed.name, +1);
    event.name = std::move(parsed.name);
}

EventCommit LevelEventList::Commit(std::string_view name, std::string_view record, bool editing, int editedIndex) {
    // An empty name is refused before the text is even refreshed.
    if (name.empty()) return EventCommit::NoName;
    Refresh();
    // An editedIndex outside the events turns the edit into an append, so the composed event is
    // never lost.
    const bool replace = editing && editedIndex >= 0 && editedIndex < static_cast<int>(events_.size());
    if (Named(name, replace ? editedIndex : -1)) return EventCommit::DuplicateName;
    if (replace) {
        Replace(editedIndex, record);
        return EventCommit::Replaced;
    }
    Append(record);
    return EventCommit::Added;
}

bool LevelEventList::Remove(int index) {
    Refresh();
    if (index < 0 || index >= static_cast<int>(events_.size())) return false;
    MakeWhole();
    const Event& event = events_[index];
    // Overwrites any event kept from an earlier Remove.
    removed_ = text().substr(event.start, event.length);
    // The record and the "Ü" before it.
    const std::size_t gone = event.length + 1;
    // Example: in "ÜAÜBB", removing A (start 1, length 1) splices 2 bytes at 0, leaving "ÜBB", and
    // B's start goes from 3 to 1.
    Splice(event.start - 1, gone, {});
    CountName(event.name, -1);
    events_.erase(events_.begin() + index);
    entries_.erase(entries_.begin() + index);
    for (std::size_t i = index; i < events_.size(); ++i) events_[i].start -= gone;
    return true;
}

bool LevelEventList::UndoRemove() {
    if (removed_.empty()) return false;
    // The kept event stays kept when its name is taken, so Undo Remove can be tried again after a
    // rename.
    if (HasEventNamed(NameAndTrigger(removed_).name)) return false;
    Append(removed_);
    removed_.clear();
    return true;
}

int LevelEventList::Move(int index, int direction) {
    Refresh();
    const int count = static_cast<int>(events_.size());
    const int target = index + direction;
    if (index < 0 || index >= count || target < 0 || target >= count) {
        // Out of range, the selection stays at index, except that Down with nothing selected
        // selects entry 0; nothing moves.
        return (index < 0 && direction > 0 && count > 0) ? 0 : index;
    }
    MakeWhole();
    Relocate(index, target);
    return target;
}

void LevelEventList::Relocate(std::size_t from, std::size_t to) {
    if (from == to) return;
    // The bytes from the first "Ü" of the stretch to the end of its last
    // record turn round, so that the moved event's "Ü" and record sit at its
    // new place; every event between moves by its length.
    const std::size_t first = std::min(from, to), last = std::max(from, to);
    const std::size_t begin = events_[first].start - 1;
    const std::size_t end = events_[last].start + events_[last].length;
    const std::size_t moved = events_[from].length + 1;
    const std::size_t pivot = from > to ? events_[from].start - 1 : events_[from + 1].start - 1;
    // Example: "ÜAÜBBÜC" moving C (index 2) to 0 gives begin 0, end 7, pivot 5, so the span
    // becomes "ÜCÜAÜBB". A and B shift by 2 to starts 3 and 5, and C's start becomes 1.
    std::rotate(seen_.begin() + begin, seen_.begin() + pivot, seen_.begin() + end);
    // seen_ is rotated first and then copied into the level's text, so both end up with the same
    // bytes.
    Write(begin, end - begin, std::string_view(seen_).substr(begin, end - begin));
    if (from > to) {
        for (std::size_t i = to; i < from; ++i) events_[i].start += moved;
        events_[from].start = begin + 1;
        std::rotate(events_.begin() + to, events_.begin() + from, events_.begin() + from + 1);
        std::rotate(entries_.begin() + to, entries_.begin() + from, entries_.begin() + from + 1);
    } else {
        for (std::size_t i = from + 1; i <= to; ++i) events_[i].start -= moved;
        // Moving down, the event ends where the old stretch ended; e.g. in "ÜAÜBBÜC", A going from
        // 0 to 2 gets start 7 - 1 = 6.
        events_[from].start = end - events_[from].length;
        std::rotate(events_.begin() + from, events_.begin() + from + 1, events_.begin() + to + 1);
        std::rotate(entries_.begin() + from, entries_.begin() + from + 1, entries_.begin() + to + 1);
    }
}

std::optional<std::pair<std::size_t, std::size_t>> LevelEventList::OneEntryMoved(
    const std::vector<std::string>& entries, std::size_t same) const {
    const std::size_t count = entries_.size();
    if (entries.size() != count || same >= count) return std::nullopt;
    const auto restSame = [&](std::size_t from) {
        for (std::size_t i = from; i < count; ++i) {
            if (entries[i] != entries_[i]) return false;
        }
        return true;
    };
    // Moved up to `same` from `j`: the entries between are the events
    // before `j`, none of them showing the moved entry's text (one that did
    // would take the moved entry's place in the pairing).
    const std::string& up = entries[same];
    std::size_t j = same + 1;
    while (j < count && entries_[j - 1] != up && entries[j] == entries_[j - 1]) ++j;
    if (j - 1 > same && entries_[j - 1] == up && restSame(j)) return std::pair{j - 1, same};
    // Moved down from `same` to `j`.
    const std::string& down = entries_[same];
    j = same;
    while (j + 1 < count && entries_[j + 1] != down && entries[j] == entries_[j + 1]) ++j;
    if (j > same && entries[j] == down && restSame(j + 1)) return std::pair{same, j};
    return std::nullopt;
}

void LevelEventList::Sync(const std::vector<std::string>& entries) {
    Refresh();
    // SyncEvents always rebuilds the text from its pieces.
    MakeWhole();
    // Entries that show their own event's text in its place keep it; past
    // them, a drag has most often moved one entry.
    std::size_t same = 0;
    while (same < entries.size() && same < entries_.size() && entries[same] == entries_[same]) ++same;
    // Past the last entry or the last event the order stays.
    if (same == entries.size() || same == entries_.size()) return;
    if (const auto move = OneEntryMoved(entries, same)) {
        Relocate(move->first, move->second);
        return;
    }
    // Any other order: the k-th entry of a display text takes the k-th event
    // of that text; each text's unpaired events are chained in list order.
    const std::size_t count = entries_.size();
    std::unordered_map<std::string_view, std::size_t> nextOfText;
    nextOfText.reserve(count - same);
    std::vector<std::size_t> chain(count, count);
    // Walking backwards leaves nextOfText holding each text's first index at or after same, with
    // chain linking to the next index of that text; count marks the end of a chain.
    for (std::size_t i = count; i-- > same;) {
        auto [found, added] = nextOfText.try_emplace(entries_[i], i);
        if (!added) {
            chain[i] = found->second;
            found->second = i;
        }
    }
    std::vector<bool> used(count, false);
    std::vector<std::size_t> order;
    order.reserve(count - same);
    for (std::size_t k = same; k < entries.size(); ++k) {
        auto found = nextOfText.find(entries[k]);
        // A given entry naming no event, or more entries than events of that text, is skipped.
        if (found == nextOfText.end() || found->second == count) continue;
        const std::size_t i = found->second;
        found->second = chain[i];
        used[i] = true;
        order.push_back(i);
    }
    // Example: own [X,Y,X] against given [X,X] gives order 0, 2, then the unpaired 1 at the end.
    for (std::size_t i = same; i < count; ++i) {
        if (!used[i]) order.push_back(i);
    }
    // The text from the first event that moves on is written again.
    const std::size_t begin = events_[same].start - 1;
    std::string tail;
    tail.reserve(text().size() - begin);
    std::vector<Event> events;
    std::vector<std::string> shown;
    events.reserve(order.size());
    shown.reserve(order.size());
    for (const auto i : order) {
        tail += kEventSeparator;
        events.push_back({begin + tail.size(), events_[i].length, std::move(events_[i].name)});
        tail.append(text(), events_[i].start, events_[i].length);
        shown.push_back(std::move(entries_[i]));
    }
    Write(begin, tail.size(), tail);
    // tail has the same length as what it replaces, so copying it over seen_ keeps the two texts
    // equal without resizing.
    std::copy(tail.begin(), tail.end(), seen_.begin() + begin);
    std::move(events.begin(), events.end(), events_.begin() + same);
    std::move(shown.begin(), shown.end(), entries_.begin() + same);
}

}  // namespace mv
