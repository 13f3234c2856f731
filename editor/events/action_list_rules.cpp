/*
 * Each function parses the whole actions text into a vector, works on that vector and builds the
 * text again. An index outside the list therefore gives nothing, or the text unchanged, and never
 * a partial edit. AppendAction alone works on the raw text.
 */
#include "editor/events/action_list_rules.h"

namespace mv {

std::vector<std::string> ActionDisplayLines(std::string_view actionsText) {
    std::vector<std::string> lines;
    for (const auto& action : ActionList::Parse(actionsText).actions) {
        // An action whose DisplayText gives nothing gets no line.
        if (auto line = action.DisplayText()) lines.push_back(std::move(*line));
    }
    return lines;
}

std::optional<EventAction> ActionAt(std::string_view actionsText, int index) {
    auto list = ActionList::Parse(actionsText);
    if (index < 0 || index >= static_cast<int>(list.actions.size())) return std::nullopt;
    return list.actions[index];
}

std::string AppendAction(std::string_view actionsText, const ActionData& data) {
    // The old text is kept byte for byte. The separator always comes before the new action, even
    // when the text is empty.
    return std::string(actionsText) + kActionSeparator + EventAction::From(data).Build();
}

std::optional<std::string> ReplaceActionAt(std::string_view actionsText, int index, const ActionData& data) {
    auto list = ActionList::Parse(actionsText);
    if (index < 0 || index >= static_cast<int>(list.actions.size())) return std::nullopt;
    // The kind is compared by action code, so an edit can never turn one kind of action into
    // another.
    if (list.actions[index].Code() != ActionCode(data)) return std::nullopt;
    list.actions[index] = EventAction::From(data);
    return list.Build();
}

std::string RemoveActionAt(std::string_view actionsText, int index) {
    auto list = ActionList::Parse(actionsText);
    if (index < 0 || index >= static_cast<int>(list.actions.size())) return std::string(actionsText);
    list.actions.erase(list.actions.begin() + index);
    return list.Build();
}

std::optional<std::string> MoveAction(std::string_view actionsText, int index, int direction) {
    auto list = ActionList::Parse(actionsText);
    const int count = static_cast<int>(list.actions.size());
    const int target = index + direction;
    // Example: index 0 with direction -1 gives target -1, so nothing is returned.
    if (index < 0 || index >= count || target < 0 || target >= count) return std::nullopt;
    std::swap(list.actions[index], list.actions[target]);
    return list.Build();
}

int ActionsBehindCombat(std::string_view actionsText) {
    const auto actions = ActionList::Parse(actionsText).actions;
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i].Code() == CombatAction::kCode) return static_cast<int>(actions.size() - i - 1);
    return 0;
}

std::optional<std::string> BehindCombatNotice(std::string_view before, std::string_view after) {
    // Only an increase gives the notice, so removing an action or moving it in front of the Combat
    // stays silent.
    if (ActionsBehindCombat(after) > ActionsBehindCombat(before)) return std::string(kBehindCombatText);
    return std::nullopt;
}

}  // namespace mv
