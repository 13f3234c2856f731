#include "state/user_variables.h"

#include <utility>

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

void EditUserVariable(std::string& variables, std::string_view name, const UserVariableChange& change) {
    const std::string before = variables;
    std::string after;
    bool found = false;
    std::size_t pos = 0;
    while (pos <= before.size()) {
        std::size_t end = before.find('|', pos);
        if (end == std::string::npos) end = before.size();
        const std::string_view entry = std::string_view(before).substr(pos, end - pos);
        pos = end + 1;
        if (entry.empty()) continue;
        const std::size_t eq = entry.find('=');
        std::optional<std::string> value;
        if (eq != std::string_view::npos && entry.substr(0, eq) == name) {
            found = true;
            value = change(entry.substr(eq + 1));
        }
        if (value) {
            AppendUserVariable(after, name, *value);
        } else {
            after += '|';
            after += entry;
        }
    }
    if (!found) {
        if (const std::optional<std::string> value = change(std::nullopt)) AppendUserVariable(after, name, *value);
    }
    variables = std::move(after);
}

void SetUserVariable(std::string& variables, std::string_view name, std::string_view value) {
    EditUserVariable(variables, name, [value](std::optional<std::string_view>) { return std::string(value); });
}

}  // namespace mv
