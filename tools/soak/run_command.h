#pragma once
// A command run to its end, within a bound.
#include <chrono>
#include <string>
#include <vector>

namespace mv::soak {

// Runs the command (no shell) and waits for it, killing it after
// `bound`; its exit code, or -1 when it could not run, was killed or ended
// by a signal. Its standard output goes to `output` when given.
int RunCommand(const std::vector<std::string>& args, std::string* output = nullptr,
               std::chrono::milliseconds bound = std::chrono::seconds(20));

}  // namespace mv::soak
