#pragma once
// The Object manipulation editor's step list ("List of Current Actions:")
// and its delay.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The vocabulary list as shown: the two headings and the 28 steps.
std::vector<std::string> StepVocabularyLines();
bool IsStepHeading(std::string_view line);
bool StepTakesArgument(std::string_view line);

// The input box that asks for a step's argument.
struct StepQuestion {
    std::string title;
    std::string prompt;
};
std::optional<StepQuestion> StepArgumentQuestion(std::string_view line);

// "Change Image" takes its picture from the file dialog instead: any file of
// the program folder, stored as its path there ("\images\npcs\guard.bmp").
bool StepAsksForPicture(std::string_view line);
inline constexpr const char* kStepPictureTitle = "Load NPC Image";
inline constexpr const char* kStepPictureFolder = "\\images\\npcs";
inline constexpr const char* kStepPictureFilter = "All Files|*.*";
inline constexpr const char* kStepPictureFailure = "There was an error loading an NPC image!";

struct StepList {
    std::vector<std::string> lines;
    int selected = -1;

    // Adds a vocabulary line. A step with an argument (its answer, or the
    // picture's path) takes `argument`: an empty answer asks again (nothing
    // added, the caller shows the box again); a cancelled box (nothing)
    // abandons the step.
    enum class Added { Yes, No, AskAgain };
    Added Add(std::string_view line, std::optional<std::string_view> argument = std::nullopt);
    // "<--": the line before the removed one becomes selected.
    void Remove();
    // Up (-1) or Down (+1); the moved step stays selected. "Down" with no
    // line selected selects the first line.
    void Move(int direction);
};

// The delay must be a whole number of milliseconds, at least 1.
bool IsAcceptableDelay(std::string_view typedDelay);
inline constexpr const char* kMissingMoveInfoText = "You are missing some critical information!";
inline constexpr const char* kBadDelayText = "The delay must be a whole number of milliseconds, 1 or more!";

}  // namespace mv
