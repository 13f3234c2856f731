#pragma once
// Short hands for writing events in code: each builds the formats record the
// event editor would write.
#include <string>
#include <vector>

#include "formats/action_records.h"
#include "formats/event_records.h"

namespace mv::assetgen::ev {

EventIf If(std::string left, std::string op, std::string right);

EventRecord Event(std::string name, EventTrigger trigger, std::vector<EventIf> conditions,
                  const std::vector<ActionData>& actions);
// A map's callable event ("Call Activation"), named by NPCs, answers and battles.
EventRecord Callable(std::string name, std::vector<EventIf> conditions, const std::vector<ActionData>& actions);
EventRecord OnEnter(std::string name, std::vector<EventIf> conditions, const std::vector<ActionData>& actions);
EventRecord OnTile(std::string name, int x, int y, std::vector<EventIf> conditions,
                   const std::vector<ActionData>& actions);

ChangeVariableAction Set(std::string name, std::string value);
ChangeVariableAction Add(std::string name, std::string value);
MessageAction Say(std::string source, std::string text);
WarpAction WarpTo(std::string map, int x, int y);
ObjectManipAction Move(std::string object, const std::vector<std::string>& steps, int delay);
CombatAction Fight(std::string enemyKey, std::string defeatEvents, std::string victoryEvents);
MultimediaAction Music(std::string tunePath);
MultimediaAction Sound(std::string effectName);
GetInputAction Ask(std::string question, const std::vector<PromptAnswer>& answers);
JournalEntry Journal(std::string title, std::string body, std::string variable);

}  // namespace mv::assetgen::ev
