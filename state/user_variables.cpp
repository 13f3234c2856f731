#include "state/user_variables.h"

namespace mv {

namespace {

struct EntrySpan {
    std::size_t valueBegin = 0;  // offset of the value in the variables text
    std::size_t valueEnd = 0;    // one past the value (the next "=", or the entry's end)
};

// Finds the first entry named `name`.
std::optional<EntrySpan> FindEntry(std::string_view variables, std::string_view name) {
    std::size_t pos = 0;
    while (pos <= variables.size()) {
        std::size_t end = variables.find('|', pos);
        if (end == std::string_view::npos) end = variables.size();
        std::string_view part = variables.substr(pos, end - pos);
        if (!part.empty()) {
            std::size_t eq = part.find('=');
            if (eq != std::string_view::npos && part.substr(0, eq) == name) {
                std::size_t next = part.find('=', eq + 1);
                if (next == std::string_view::npos) next = part.size();
                return EntrySpan{pos + eq + 1, pos + next};
            }
        }
        if (end == variables.size()) break;
        pos = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindUserVariable(std::string_view variables, std::string_view name) {
    auto span = FindEntry(variables, name);
    if (!span) return std::nullopt;
    return std::string(variables.substr(span->valueBegin, span->valueEnd - span->valueBegin));
}

void AppendUserVariable(std::string& variables, std::string_view name, std::string_view value) {
    variables += '|';
    variables += name;
    variables += '=';
    variables += value;
}

void SetUserVariable(std::string& variables, std::string_view name, std::string_view value) {
    auto span = FindEntry(variables, name);
    if (!span) {
        AppendUserVariable(variables, name, value);
        return;
    }
    variables.replace(span->valueBegin, span->valueEnd - span->valueBegin, value);
}

}  // namespace mv
