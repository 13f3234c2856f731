#include "events/prompt_answers.h"

#include <algorithm>

#include "events/event_refs.h"
#include "formats/action_records.h"
#include "formats/event_field_rows.h"
#include "formats/event_records.h"
#include "formats/field_rules.h"
#include "formats/separated_fields.h"
#include "state/game_state.h"
#include "state/user_variables.h"

namespace mv {

namespace {

void CloseThePrompt(GameState& g) {
    g.Flags.Block.Close(Blocker::Prompt);
    g.Message.eventinuse = false;
}

// An answer that calls nothing carries on like an "Index" answer rather
// than leaving the player at a prompt that cannot close.
bool CallsNothing(std::string_view reference) { return reference == kIndexAnswer || reference.empty(); }

// An answer that calls nothing, or whose references all name something
// that exists, is taken when chosen.
bool AnswerCanBeTaken(const LevelState& level, std::string_view reference) {
    return CallsNothing(reference) || !CollectAnswerEvents(level, reference).missing;
}

// A listed answer other than `index` that can be taken.
bool AnotherAnswerCanBeTaken(const GameState& g, int index) {
    const std::string& paths = g.Message.AnswerPaths;
    const int answers = static_cast<int>(std::count(paths.begin(), paths.end(), ':'));
    for (int other = 0; other < answers; ++other)
        if (other != index && AnswerCanBeTaken(g.Level, AnswerReference(paths, other))) return true;
    return false;
}

TakenAnswer StoreAndResume(GameState& g, std::string_view value) {
    g.Player.UserVariables.Set(kCustomAnswer, value);
    CloseThePrompt(g);
    return {TakenAnswer::Next::Resume, {}, {}, {}};
}

}  // namespace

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

AnswerEvents CollectAnswerEvents(const LevelState& level, std::string_view references) {
    AnswerEvents out;
    for (const std::string& reference : EventRefList::Parse(references).refs) {
        const std::optional<std::string> event = ResolveEventReference(level, reference);
        if (!event) return {{}, reference};
        out.events += kEventSeparator;
        out.events += *event;
    }
    return out;
}

TakenAnswer TakeAnswer(GameState& g, std::optional<std::string_view> typed, int selected) {
    if (typed) {
        // What a user variable's value cannot hold (formats/field_rules.h).
        if (const std::optional<char> c = FirstUnfitCharacter(RecordField::PromptAnswer, *typed))
            return {TakenAnswer::Next::StayOpen, {}, *c == '"' ? kAnswerQuoteNotice : kAnswerSeparatorsNotice,
                    "Morvane"};
        return StoreAndResume(g, *typed);
    }
    if (selected < 0) return {};

    const std::string reference = AnswerReference(g.Message.AnswerPaths, selected);
    if (CallsNothing(reference)) return StoreAndResume(g, std::to_string(selected));

    AnswerEvents found = CollectAnswerEvents(g.Level, reference);
    if (found.missing) {
        std::string notice = "The path: " + *found.missing + " is missing!";
        // The answer is not taken: the player, still waiting, chooses another.
        if (AnotherAnswerCanBeTaken(g, selected))
            return {TakenAnswer::Next::StayOpen, {}, std::move(notice), kPromptErrorCaption};
        // No answer is left that could close the prompt; the actions that
        // waited for it never run.
        CloseThePrompt(g);
        g.Message.leftoveractions.clear();
        return {TakenAnswer::Next::CloseWithNotice, {}, std::move(notice), kPromptErrorCaption};
    }
    CloseThePrompt(g);
    return {TakenAnswer::Next::Scan, std::move(found.events), {}, {}};
}

}  // namespace mv
