#include "state/user_variables.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace mv {

namespace {

constexpr char kEntrySeparator = '|';

struct EntryParts {
    std::string_view name;   // before the first "="
    std::string_view value;  // between the first "=" and the next, or the end
    std::string_view rest;   // everything after the first "="
};

// An entry's parts; nothing for an entry without "=", which names nothing.
std::optional<EntryParts> PartsOf(std::string_view entry) {
    const std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view rest = entry.substr(eq + 1);
    return EntryParts{entry.substr(0, eq), rest.substr(0, rest.find('=')), rest};
}

// Calls `visit` with every non-empty entry of `text`, in order.
template <typename Visit>
void ForEachEntry(std::string_view text, Visit&& visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(kEntrySeparator, pos);
        if (end == std::string_view::npos) end = text.size();
        if (end > pos) visit(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

void AppendEntry(std::string& text, std::string_view name, std::string_view value) {
    text += kEntrySeparator;
    text += name;
    text += '=';
    text += value;
}

// Empty, or every entry preceded by one separator and none of them empty.
bool Tidy(std::string_view text) {
    if (text.empty()) return true;
    return text.front() == kEntrySeparator && text.back() != kEntrySeparator &&
           text.find("||") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> FindUserVariable(std::string_view variables, std::string_view name) {
    std::optional<std::string> found;
    ForEachEntry(variables, [&](std::string_view entry) {
        if (found) return;
        const auto parts = PartsOf(entry);
        if (parts && parts->name == name) found = std::string(parts->value);
    });
    return found;
}

void UserVariableList::Assign(std::string text) {
    text_ = std::move(text);
    index_.clear();
    tidy_ = Tidy(text_);
    IndexFrom(0);
}

std::optional<std::string_view> UserVariableList::Find(std::string_view name) const {
    const auto found = index_.find(name);
    if (found == index_.end()) return std::nullopt;
    return std::string_view(found->second.value);
}

void UserVariableList::Append(std::string_view name, std::string_view value) {
    const std::size_t from = text_.size();
    AppendEntry(text_, name, value);
    // The new entry begins with a separator, so only its own text can make
    // the whole untidy.
    tidy_ = tidy_ && Tidy(std::string_view(text_).substr(from));
    IndexFrom(from);
}

void UserVariableList::IndexFrom(std::size_t from) {
    ForEachEntry(std::string_view(text_).substr(from), [this](std::string_view entry) {
        const auto parts = PartsOf(entry);
        if (!parts) return;
        auto [it, added] = index_.try_emplace(std::string(parts->name));
        if (added) it->second.value = std::string(parts->value);
        ++it->second.entries;
    });
}

void UserVariableList::DropFrom(std::size_t from) {
    // Every entry of a name that stays lies before `from`, the first one
    // among them: its value in the index is still right.
    ForEachEntry(std::string_view(text_).substr(from), [this](std::string_view entry) {
        const auto parts = PartsOf(entry);
        if (!parts) return;
        const auto it = index_.find(parts->name);
        if (it != index_.end() && --it->second.entries == 0) index_.erase(it);
    });
    text_.resize(from);
}

std::optional<std::string> UserVariableList::Ask(const UserVariableChange& change,
                                                 std::optional<std::string_view> old) {
    const std::size_t size = text_.size();
    const bool tidy = tidy_;
    std::optional<std::string> answer = change(old);
    if (text_.size() > size) DropFrom(size);
    tidy_ = tidy;
    return answer;
}

void UserVariableList::Edit(std::string_view name, const UserVariableChange& change) {
    if (!tidy_) return EditByRebuilding(name, change);
    const auto named = index_.find(name);
    if (named == index_.end()) {
        // No entry has the name (nor can one, if it holds "|" or "=").
        if (const std::optional<std::string> value = Ask(change, std::nullopt)) Append(name, *value);
        return;
    }
    if (named->second.entries > 1) return EditByRebuilding(name, change);

    // The one entry of the name: in a tidy text it is the first "|" name "=".
    std::string key;
    key += kEntrySeparator;
    key += name;
    key += '=';
    const auto at = std::search(text_.begin(), text_.end(),
                                std::boyer_moore_horspool_searcher(key.begin(), key.end()));
    if (at == text_.end()) return EditByRebuilding(name, change);  // never, while the index is right
    const std::size_t begin = static_cast<std::size_t>(at - text_.begin());
    std::size_t end = text_.find(kEntrySeparator, begin + 1);
    if (end == std::string::npos) end = text_.size();
    const std::string old = text_.substr(begin + key.size(), end - begin - key.size());

    const std::optional<std::string> value = Ask(change, old);
    if (!value) return;
    std::string entry;
    AppendEntry(entry, name, *value);
    text_.replace(begin, end - begin, entry);
    if (value->find(kEntrySeparator) != std::string::npos) {
        // The value split into entries of its own.
        Assign(std::move(text_));
        return;
    }
    index_.find(name)->second.value = std::string(PartsOf(std::string_view(entry).substr(1))->value);
}

void UserVariableList::EditByRebuilding(std::string_view name, const UserVariableChange& change) {
    const std::string before = text_;
    std::string after;
    bool found = false;
    ForEachEntry(before, [&](std::string_view entry) {
        const auto parts = PartsOf(entry);
        std::optional<std::string> value;
        if (parts && parts->name == name) {
            found = true;
            value = Ask(change, parts->rest);
        }
        if (value) {
            AppendEntry(after, name, *value);
        } else {
            after += kEntrySeparator;
            after += entry;
        }
    });
    if (!found) {
        if (const std::optional<std::string> value = Ask(change, std::nullopt)) AppendEntry(after, name, *value);
    }
    Assign(std::move(after));
}

void UserVariableList::Set(std::string_view name, std::string_view value) {
    Edit(name, [value](std::optional<std::string_view>) { return std::string(value); });
}

}  // namespace mv
