/*
 * Builds sample NPC, pile and event texts for the editor tests, using the format types' own
 * parsers and builders.
 */
#include "tests/editor/map/level_samples.h"

#include "formats/event_records.h"

namespace mv::test {

// The location is joined as "x;y". Example: SampleNpc("Guard", 5, 6, "g.bmp") parses
// "Guard:g.bmp::False:True:5;6:0:1:0:0:0:0:0:0".
NPCRecord SampleNpc(const std::string& name, int x, int y, const std::string& picture, int spriteRow, int column) {
    // name, picture, events, direct paste, manip. paste, location, sprite row,
    // visible, wanders, follows, warp-follows, evades, animated, column
    return NPCRecord::Parse(name + ":" + picture + "::False:True:" + std::to_string(x) + ";" + std::to_string(y) +
                            ":" + std::to_string(spriteRow) + ":1:0:0:0:0:0:" + std::to_string(column));
}

std::string SamplePiles(int x, int y) {
    PileRecord pile;
    pile.variable = "&pile1";
    pile.entries.push_back(PileEntry{"Bread\xD6" "1\xD6\xD6\xD6" "1\xD6" "1", PileEntry::kItem});
    // The pile is placed at "x;y", for example "14;15".
    pile.location = std::to_string(x) + ";" + std::to_string(y);
    return BuildPileList({pile});
}

// The event has no actions; its trigger is parsed from text such as "3;4".
std::string SampleEvent(const std::string& name, const std::string& trigger) {
    EventRecord e;
    e.name = name;
    e.trigger = EventTrigger::Parse(trigger);
    e.actions = "";
    return EventList{{e}}.Build();
}

}  // namespace mv::test
