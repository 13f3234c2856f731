/*
 * Parses file dialog filter texts of the form "Description|patterns|Description|patterns" and
 * derives names from them. Split and Trim break the text into parts, ParseFileFilter pairs those
 * parts into entries, and FilterExtension, WithFilterExtension and FileToOpen build on the entries
 * to add or look for a default extension. QtNameFilter writes one entry in Qt's "description
 * (patterns)" form. Everything works on plain byte strings and keeps no state.
 */
#include "platform/ui/file_filter.h"

namespace mv::platform {
namespace {

// There is always one more part than separators: "a||b" gives {"a", "", "b"} and "" gives {""}; on
// the last part end is npos and substr takes the rest.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Only spaces are stripped; an empty or all-space text gives "".
std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter) {
    std::vector<FileFilterEntry> entries;
    const std::vector<std::string> parts = Split(filter, '|');
    // Parts are taken in pairs, description then patterns: "Bitmap|*.bmp|All" gives {"Bitmap",
    // {"*.bmp"}} and {"All", {"*"}}.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FileFilterEntry entry;
        entry.description = Trim(parts[i]);
        if (i + 1 < parts.size())
            for (const std::string& pattern : Split(parts[i + 1], ';'))
                if (std::string p = Trim(pattern); !p.empty()) entry.patterns.push_back(std::move(p));
        // A pair blank on both sides is skipped: "A|*.a||" gives the single entry A.
        if (entry.description.empty() && entry.patterns.empty()) continue;
        if (entry.patterns.empty()) entry.patterns.push_back("*");
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string FilterExtension(std::string_view filter) {
    for (const FileFilterEntry& entry : ParseFileFilter(filter))
        for (const std::string& pattern : entry.patterns) {
            // The last dot is used, so "*.tar.gz" gives ".gz".
            const std::size_t dot = pattern.rfind('.');
            if (dot == std::string::npos) continue;
            const std::string extension = pattern.substr(dot);
            // A bare "." or an extension holding a wildcard (".*", ".b?p") is passed over, so
            // "*.*;*.bmp" yields ".bmp".
            if (extension.size() > 1 && extension.find_first_of("*?") == std::string::npos) return extension;
        }
    return {};
}

std::string WithFilterExtension(const std::string& path, std::string_view filter) {
    if (path.empty()) return path;
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Any dot in the file name counts as an extension, but dots in folder names do not:
    // "saves.d/game" gets the extension, "saves/game.old" does not.
    if (path.find('.', nameStart) != std::string::npos) return path;
    return path + FilterExtension(filter);
}

std::string FileToOpen(const std::string& chosen, std::string_view filter,
                       const std::function<bool(const std::string& path)>& exists) {
    if (chosen.empty() || exists(chosen)) return chosen;
    const std::string withExtension = WithFilterExtension(chosen, filter);
    // The second lookup is made only when the extension changed the name, so exists is not called
    // twice on one path.
    if (withExtension != chosen && exists(withExtension)) return withExtension;
    return chosen;
}

std::string QtNameFilter(const FileFilterEntry& entry) {
    // Qt reads the patterns from the last "(...)" of a filter, so a
    // description that already shows its patterns loses them here and gets
    // the real ones instead.
    std::string description = entry.description;
    if (!description.empty() && description.back() == ')') {
        const std::size_t open = description.rfind('(');
        // "Bitmap (*.bmp)" becomes "Bitmap" before the patterns are added back.
        if (open != std::string::npos) description = Trim(description.substr(0, open));
    }
    std::string patterns;
    for (const std::string& p : entry.patterns) {
        if (!patterns.empty()) patterns += ' ';
        patterns += p;
    }
    // An empty description, or one that was only "(...)", shows the patterns: {"", {"*.a", "*.b"}}
    // gives "*.a *.b (*.a *.b)".
    if (description.empty()) description = patterns;
    return description + " (" + patterns + ")";
}

}  // namespace mv::platform
