#include "events/journal_view.h"

#include <vector>

#include "formats/action_records.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {
constexpr char kJournalSeparator = '\xA3';  // before each entry
}  // namespace

bool JournalEntryCompleted(const GameValue& stored) {
    const GameValue value = WithTruthWords(stored);
    if (value.isText() && value.asText() == "true") return true;
    if (value.isTruth()) return value.asTruth();
    return value.asNumber() == 1;
}

std::string JournalViewText(std::string_view journalText, const JournalLookup& lookup) {
    if (journalText.empty()) return std::string(kEmptyJournal);
    // Each entry's text, oldest first; joined newest first at the end, so
    // the whole is built once.
    std::vector<std::string> lines;
    std::size_t size = 0;
    for (std::string_view text : SplitSkippingEmpty(journalText, kJournalSeparator)) {
        const JournalEntry entry = JournalEntry::Parse(text);
        // An entry without a variable is never completed (and names no variable
        // to create).
        bool completed = false;
        if (!entry.variable.empty()) {
            const std::string name = entry.variable.front() == '&' ? entry.variable : "&" + entry.variable;
            completed = JournalEntryCompleted(lookup(name));
        }
        std::string line = entry.title + " - " + (completed ? " [COMPLETED]" : " [NOT COMPLETED]") + "\r\n" +
                           entry.body + "\r\n";
        size += line.size() + 2;
        lines.push_back(std::move(line));
    }
    if (lines.empty()) return std::string(kEmptyJournal);
    std::string shown;
    shown.reserve(size);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!shown.empty()) shown += "\r\n";
        shown += *line;
    }
    return shown;
}

}  // namespace mv
