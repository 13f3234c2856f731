#pragma once
#include <string>
#include <utility>

namespace mv::platform {

// The answer of a platform call that can fail: success, or a failure with the
// system's text of what went wrong (shown to the user in "This was the error").
struct Outcome {
    bool ok = true;
    std::string error;

    static Outcome Success() { return {}; }
    static Outcome Failure(std::string text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace mv::platform
