#include "events/prompt_answers.h"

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
    // An answer that calls nothing carries on like an "Index" answer rather
    // than leaving the player at a prompt that cannot close.
    if (reference == kIndexAnswer || reference.empty()) return StoreAndResume(g, std::to_string(selected));

    AnswerEvents found = CollectAnswerEvents(g.Level, reference);
    CloseThePrompt(g);
    if (found.missing) {
        // The actions that waited for the prompt never run after such an answer.
        g.Message.leftoveractions.clear();
        return {TakenAnswer::Next::CloseWithNotice, {}, "The path: " + *found.missing + " is missing!",
                kPromptErrorCaption};
    }
    return {TakenAnswer::Next::Scan, std::move(found.events), {}, {}};
}

}  // namespace mv
