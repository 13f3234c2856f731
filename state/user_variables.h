#pragma once
// The event language's variables, kept in one text: "|" name "=" value,
// repeated, in the order they were created; names are stored without "&".
// Saved games hold that text as it is, so it is kept byte for byte; the
// game looks variables up through an index beside it (UserVariableList).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mv {

// The value of the first entry named `name` (the text between its first "="
// and the next "=" or the end), or nothing when no entry has that name.
// Entries without "=" are never written by the game and never match.
// This walks the whole text; UserVariableList::Find answers the same from
// its index.
std::optional<std::string> FindUserVariable(std::string_view variables, std::string_view name);

// Every entry named `name` takes the value `change` answers for its old value
// (the text after its first "="); an answer of nothing leaves that entry as it
// was. When no entry has the name, `change` is asked once with no old value,
// and a value it answers is appended as a new entry. Empty entries are
// dropped; the others keep their order.
using UserVariableChange = std::function<std::optional<std::string>(std::optional<std::string_view> old)>;

// The variables of the running game: the text as saved games hold it, and
// an index from each name to the value of its first entry, kept in step with
// every change. Nothing else writes the text.
class UserVariableList {
public:
    UserVariableList() = default;
    explicit UserVariableList(std::string text) { Assign(std::move(text)); }

    // The text exactly as the changes made it.
    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

    // Replaces the whole text (a loaded game) and indexes it anew.
    void Assign(std::string text);
    void Clear() { Assign({}); }

    // What FindUserVariable answers on text(), without walking it.
    std::optional<std::string_view> Find(std::string_view name) const;

    // Appends a new entry "|" name "=" value.
    void Append(std::string_view name, std::string_view value);

    // The one editor of the variables (see UserVariableChange). `change` may
    // itself read or add to the variables: the edit is made on the text as it
    // was when the call began, and what `change` added is dropped.
    void Edit(std::string_view name, const UserVariableChange& change);

    // Gives every entry named `name` the value, or appends a new entry when
    // there is none.
    void Set(std::string_view name, std::string_view value);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Named {
        std::string value;    // of the first entry of the name
        int entries = 0;      // how many entries have the name
    };
    using Index = std::unordered_map<std::string, Named, NameHash, std::equal_to<>>;

    // Indexes the entries of text_ from `from` on, which begins an entry.
    void IndexFrom(std::size_t from);
    // Takes the entries of text_ from `from` on out of the index and off the text.
    void DropFrom(std::size_t from);
    // Asks `change`, keeping nothing it added to the variables.
    std::optional<std::string> Ask(const UserVariableChange& change, std::optional<std::string_view> old);
    // The same edit made by walking and rebuilding the whole text.
    void EditByRebuilding(std::string_view name, const UserVariableChange& change);

    std::string text_;
    Index index_;
    // The text is empty or every entry is preceded by one "|" and none is
    // empty: an edit then changes only the entries it names.
    bool tidy_ = true;
};

}  // namespace mv
