#pragma once
// The journal's text: the entries of JournalText ("£"-prefixed, oldest
// first, each title ";" body ";" variable) newest first, each marked
// completed when its variable holds 1, the text "true" or the truth value
// true (also as the text "True").
#include <functional>
#include <string>
#include <string_view>

#include "formats/game_value.h"

namespace mv {

inline constexpr std::string_view kEmptyJournal = "- Empty -";

// The value of an event-language name ("&" included).
using JournalLookup = std::function<GameValue(std::string_view name)>;

// Lines end in CR LF. An entry reads: title, " - ", " [COMPLETED]" or
// " [NOT COMPLETED]", CR LF, body, CR LF; a CR LF stands between entries.
// "- Empty -" when there are no entries.
std::string JournalViewText(std::string_view journalText, const JournalLookup& lookup);

// Whether a journal variable's value marks its entry completed.
bool JournalEntryCompleted(const GameValue& value);

}  // namespace mv
