#pragma once
// The rules of the prompt without the window: the answers a Prompt action
// lists, the reference text of the chosen answer, the events it calls and
// the user variable "Custom Answer" that typed and "Index" answers set.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

struct GetInputAction;
struct LevelState;

inline constexpr std::string_view kCustomAnswer = "Custom Answer";

// The listed answers of a prompt: their texts in order, and AnswerPaths,
// each answer's references (trimmed) behind ":".
struct PromptChoices {
    std::vector<std::string> texts;
    std::string answerPaths;
};
PromptChoices ListPromptAnswers(const GetInputAction& action);

// The reference text of the listed answer at `index` (0 the first). An
// answer without references keeps its place, so the answers after it still
// find their own.
std::string AnswerReference(std::string_view answerPaths, int index);

// The events of an answer's references (", "-separated), "Ü"-prefixed in
// reference order. Nothing when one reference names neither one of the
// map's Call Activation events nor a readable saved-event file: the answer
// is then not taken.
std::optional<std::string> CollectAnswerEvents(const LevelState& level, std::string_view references);

// Gives "Custom Answer" the value in the user variables (every entry of
// that name; a new entry when there is none); empty entries are dropped.
// "|" and "=" separate the variables, so a typed answer loses them.
void SetCustomAnswer(std::string& userVariables, std::string_view value);

}  // namespace mv
