#pragma once
// The project's own sources (.cpp and .h of every code folder, the tests
// left out) that a pattern finds, each by its path from the checkout's root.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace mv::test {

inline std::vector<std::string> SourcesMatching(const std::filesystem::path& root, const std::regex& pattern,
                                                const std::function<bool(const std::string&)>& passedOver) {
    std::vector<std::string> found;
    for (const char* folder : {"platform", "formats", "state", "world", "events", "player", "combat", "editor",
                               "creators", "pixwright", "programs", "tools"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string relative = entry.path().lexically_relative(root).generic_string();
            if (passedOver(relative)) continue;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            if (std::regex_search(text, pattern)) found.push_back(relative);
        }
    return found;
}

}  // namespace mv::test
