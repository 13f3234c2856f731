#pragma once
// Level objects for the editor's tests, made with the formats/ writers.
#include <string>

#include "formats/level_objects.h"

namespace mv::test {

NPCRecord SampleNpc(const std::string& name, int x, int y, const std::string& picture, int spriteRow = 0,
                    int column = 0);
std::string SamplePiles(int x, int y);
std::string SampleEvent(const std::string& name, const std::string& trigger);

}  // namespace mv::test
