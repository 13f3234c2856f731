#pragma once
// The rules of the prompt without the window: the answers a Prompt action
// lists, and what taking an answer does to the game: a typed or "Index"
// answer goes to the user variable "Custom Answer" and resumes the waiting
// actions; an answer with references scans the events they name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

struct GameState;
struct GetInputAction;
struct LevelState;

inline constexpr std::string_view kCustomAnswer = "Custom Answer";
inline constexpr std::string_view kIndexAnswer = "Index";
inline constexpr const char* kPromptErrorCaption = "Prompt Error";
// "|" and "=" separate the user variables: an answer holding them would
// come back as something else.
inline constexpr const char* kAnswerSeparatorsNotice = "An answer cannot hold the characters \"|\" or \"=\".";
// The saved game keeps the variables in a quoted item, which a double quote
// would end: refused too, rather than stored as something else.
inline constexpr const char* kAnswerQuoteNotice = "An answer cannot hold a double quote (\").";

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

// The events of an answer's references, "Ü"-prefixed in reference order,
// or the first reference that names neither one of the map's Call
// Activation events nor a readable saved-event file.
struct AnswerEvents {
    std::string events;
    std::optional<std::string> missing;
};
AnswerEvents CollectAnswerEvents(const LevelState& level, std::string_view references);

// What the prompt window does once an answer was offered.
struct TakenAnswer {
    enum class Next {
        StayOpen,         // nothing chosen, or an answer refused with `notice` (a typed
                          // one that cannot be stored, a reference that names nothing)
        Resume,           // close; run the waiting actions (Message.leftoveractions)
        Scan,             // close; scan `events` with the trigger "Item"
        CloseWithNotice,  // close; show `notice`: a reference names nothing that exists,
                          // and no other answer can be taken
    };
    Next next = Next::StayOpen;
    std::string events;
    std::string notice;
    std::string caption;
};

// Takes the answer of the open prompt: `typed` is the answer box's text when
// nothing is listed (nothing when answers are listed), `selected` the index
// of the selected listed answer (-1 for none). Every answer that closes the
// prompt leaves no run waiting and unblocks the game window.
TakenAnswer TakeAnswer(GameState& g, std::optional<std::string_view> typed, int selected);

}  // namespace mv
