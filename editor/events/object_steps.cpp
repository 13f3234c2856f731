/*
 * Builds the Object manipulation editor's step vocabulary from kObjectStepNames and keeps the
 * chosen step list. Add drops headings and takes steps that need an argument only together with
 * the answer of an input box or the picture dialog. Remove and Move edit the lines around the
 * selected index, where -1 means no line is selected. IsAcceptableDelay checks the typed delay on
 * its own.
 */
#include "editor/events/object_steps.h"

#include <cmath>
#include <utility>

#include "formats/action_parts.h"
#include "formats/numbers.h"

namespace mv {

std::vector<std::string> StepVocabularyLines() {
    std::vector<std::string> lines{std::string(kPlayerStepsHeading)};
    bool npcHeading = false;
    for (const auto& step : kObjectStepNames) {
        // std::exchange returns the old flag and sets it, so the NPC heading goes in once, just
        // before the first npcOnly step, and later npcOnly steps skip it.
        if (step.npcOnly && !std::exchange(npcHeading, true)) lines.emplace_back(kNpcStepsHeading);
        lines.emplace_back(step.text);
    }
    return lines;
}

bool IsStepHeading(std::string_view line) { return line == kPlayerStepsHeading || line == kNpcStepsHeading; }

bool StepTakesArgument(std::string_view line) {
    for (const auto& step : kObjectStepNames) {
        // The first step whose text matches decides; a heading or an unknown line gives false.
        if (step.text == line) return step.takesArgument;
    }
    return false;
}

std::optional<StepQuestion> StepArgumentQuestion(std::string_view line) {
    if (line == "Change Sprite") return StepQuestion{"Change Sprite", "Enter Sprite Number: "};
    if (line == "Change Animation Column") {
        return StepQuestion{"Change Animation Column",
                            "Enter New Column\r\n0 = first, 1 = middle, 2 = last animation column"};
    }
    if (line == "Wait") return StepQuestion{"Wait", "Enter amount of time to wait (in milliseconds): "};
    return std::nullopt;
}

bool StepAsksForPicture(std::string_view line) { return line == "Change Image"; }

StepList::Added StepList::Add(std::string_view line, std::optional<std::string_view> argument) {
    if (IsStepHeading(line)) return Added::No;
    // Both kinds of argument step, the question box and the picture dialog, share the same answer
    // rules.
    if (StepArgumentQuestion(line) || StepAsksForPicture(line)) {
        if (!argument) return Added::No;
        // An answer of nothing means the box was cancelled, which gives No; an empty answer gives
        // AskAgain and adds nothing.
        if (argument->empty()) return Added::AskAgain;
        lines.push_back(ObjectStep::WithArgument(line, *argument).Build());
        return Added::Yes;
    }
    lines.emplace_back(line);
    return Added::Yes;
}

void StepList::Remove() {
    // With -1 or a stale index, nothing is removed.
    if (selected < 0 || selected >= static_cast<int>(lines.size())) return;
    lines.erase(lines.begin() + selected);
    // Removing index 2 selects 1; removing index 0 leaves -1, so nothing is selected even while
    // lines remain.
    selected = selected > 0 ? selected - 1 : -1;
}

void StepList::Move(int direction) {
    const int count = static_cast<int>(lines.size());
    if (selected < 0) {
        // Up with nothing selected, or any move in an empty list, does nothing.
        if (direction > 0 && count > 0) selected = 0;
        return;
    }
    const int target = selected + direction;
    // Moving past either end leaves both the lines and the selection unchanged.
    if (target < 0 || target >= count) return;
    std::swap(lines[selected], lines[target]);
    selected = target;
}

bool IsAcceptableDelay(std::string_view typedDelay) {
    if (!IsAcceptedNumberText(typedDelay)) return false;
    const double delay = NumberOf(typedDelay);
    // "2.5" fails the whole-number test and "0" fails the minimum; the top bound is the largest
    // 32-bit signed int.
    return delay >= 1 && std::floor(delay) == delay && delay <= 2147483647.0;
}

}  // namespace mv
