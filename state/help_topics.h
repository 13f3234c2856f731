#pragma once
// The topics of the help window, the manual of the level-making tools, and
// their texts (Windows-1252; paragraphs joined by CR LF).
#include <array>
#include <string>

namespace mv {

struct HelpTopic {
    std::string topic;
    std::string text;
};

inline constexpr std::size_t kHelpTopicCount = 12;

// The twelve topics in the order of the help window's list.
const std::array<HelpTopic, kHelpTopicCount>& HelpTopics();

}  // namespace mv
