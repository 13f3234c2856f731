#pragma once
// The event's actions as the action list handles them: positions count the
// non-empty actions of `EventActionsText` from 0; every action not touched
// is copied unchanged.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/action_records.h"

namespace mv {

// The action list's lines: one per action whose code is "1" to "9".
std::vector<std::string> ActionDisplayLines(std::string_view actionsText);
// The action at `index`, if there is one.
std::optional<EventAction> ActionAt(std::string_view actionsText, int index);
// Appends one action built from `data`.
std::string AppendAction(std::string_view actionsText, const ActionData& data);
// Rewrites the action at `index` with `data`; nothing changes when the
// action there is of another kind or there is none.
std::optional<std::string> ReplaceActionAt(std::string_view actionsText, int index, const ActionData& data);
std::string RemoveActionAt(std::string_view actionsText, int index);
// Up (-1) or Down (+1): the action at `index` changes places with its
// neighbour; nothing when it has none there.
std::optional<std::string> MoveAction(std::string_view actionsText, int index, int direction);

// The game runs nothing that follows a Combat action: the battle's end drops
// the actions its Combat left waiting. How many actions stand behind the
// first Combat action.
int ActionsBehindCombat(std::string_view actionsText);
inline constexpr const char* kBehindCombatText =
    "This action comes after a Combat action, so it will never run: the game drops every action that "
    "follows a Combat. Put it before the Combat, or into an event called by the Combat's \"Player Victory\" "
    "or \"Player Death\".";
// The notice when a change of the list (`before` to `after`) put one more
// action behind a Combat action; nothing otherwise.
std::optional<std::string> BehindCombatNotice(std::string_view before, std::string_view after);

}  // namespace mv
