#include "events/journal_view.h"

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
    std::string shown;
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
        shown = shown.empty() ? std::move(line) : line + "\r\n" + shown;
    }
    return shown.empty() ? std::string(kEmptyJournal) : shown;
}

}  // namespace mv
