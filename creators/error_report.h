#pragma once
// The report the creators window gives when a picture or a record fails in a
// way the page has no message of its own for: a request to report the error,
// then the system's text of the error, each in a box titled "Morvane".
#include <string>
#include <string_view>

namespace mv {

// The first box. Morvane has no web site of its own to name, so the request
// carries no address.
inline constexpr std::string_view kErrorReportRequest =
    "Please post the following error on the Morvane Bugs and Errors Forum if it wasn't to do with "
    "opening an invalid file type!";

// The second box: the system's text, or `fallback` when it gave none.
inline std::string ErrorReportDetail(const std::string& systemText, std::string_view fallback) {
    return systemText.empty() ? std::string(fallback) : systemText;
}

}  // namespace mv
