#include "tests/editor/map/level_samples.h"

#include "formats/event_records.h"

namespace mv::test {

NPCRecord SampleNpc(const std::string& name, int x, int y, const std::string& picture, int spriteRow, int column) {
    NPCRecord r;
    r.name = name;
    r.image = picture;
    r.directPaste = "False";
    r.manipPaste = "True";
    r.location = std::to_string(x) + ";" + std::to_string(y);
    r.spriteRow = std::to_string(spriteRow);
    r.visible = "1";
    r.wanders = "0";
    r.followsPlayer = "0";
    r.warpFollow = "0";
    r.evadesPlayer = "0";
    r.animated = "0";
    r.animationColumn = std::to_string(column);
    return r;
}

std::string SamplePiles(int x, int y) {
    PileRecord pile;
    pile.variable = "&pile1";
    pile.entries.push_back(PileEntry{"Bread\xD6" "1\xD6\xD6\xD6" "1\xD6" "1", PileEntry::kItem});
    pile.location = std::to_string(x) + ";" + std::to_string(y);
    return BuildPileList({pile});
}

std::string SampleEvent(const std::string& name, const std::string& trigger) {
    EventRecord e;
    e.name = name;
    e.trigger = EventTrigger::Parse(trigger);
    e.actions = "";
    return EventList{{e}}.Build();
}

}  // namespace mv::test
