#include "events/prompt_answers.h"

#include <utility>

#include "events/event_refs.h"
#include "formats/action_records.h"
#include "formats/event_field_rows.h"
#include "formats/separated_fields.h"

namespace mv {

PromptChoices ListPromptAnswers(const GetInputAction& action) {
    PromptChoices out;
    for (const PromptAnswer& answer : action.answers) {
        out.texts.push_back(answer.text);
        out.answerPaths += ':';
        out.answerPaths += TrimBlanks(answer.events);
    }
    return out;
}

std::string AnswerReference(std::string_view answerPaths, int index) {
    // AnswerPaths begins with ":", so answer I is piece I + 1.
    if (index < 0) return {};
    return std::string(PieceAt(answerPaths, ':', static_cast<std::size_t>(index) + 1));
}

std::optional<std::string> CollectAnswerEvents(const LevelState& level, std::string_view references) {
    std::string events;
    constexpr std::string_view kSeparator = ", ";
    for (std::size_t start = 0;;) {
        const std::size_t end = references.find(kSeparator, start);
        const std::string_view reference =
            references.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::string event = ResolveEventReferences(level, reference);
        if (event.empty()) return std::nullopt;
        events += event;
        if (end == std::string_view::npos) return events;
        start = end + kSeparator.size();
    }
}

void SetCustomAnswer(std::string& userVariables, std::string_view value) {
    std::string clean;
    for (char c : value)
        if (c != '|' && c != '=') clean += c;
    std::string out;
    bool found = false;
    for (std::string_view entry : SplitSkippingEmpty(userVariables, '|')) {
        out += '|';
        if (entry.substr(0, entry.find('=')) == kCustomAnswer) {
            out += kCustomAnswer;
            out += '=';
            out += clean;
            found = true;
        } else {
            out += entry;
        }
    }
    if (!found) {
        out += '|';
        out += kCustomAnswer;
        out += '=';
        out += clean;
    }
    userVariables = std::move(out);
}

}  // namespace mv
