#include "platform/system/stored_path.h"

#include <QString>
#include <algorithm>
#include <system_error>
#include <vector>

#include "formats/temporary_files.h"
#include "platform/system/program_folder.h"
#include "platform/system/text_encoding.h"

namespace fs = std::filesystem;

namespace mv::platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The stored path's parts, or nullopt when it could leave the program folder.
std::optional<std::vector<std::string>> SplitStoredPath(std::string_view stored) {
    if (stored.empty()) return std::nullopt;
    if (stored[0] == '/') return std::nullopt;  // a native absolute path
    if (stored.size() >= 2 && IsSeparator(stored[0]) && IsSeparator(stored[1])) return std::nullopt;  // UNC
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= stored.size()) {
        std::size_t end = start;
        while (end < stored.size() && !IsSeparator(stored[end])) ++end;
        std::string_view part = stored.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." || part.find(':') != std::string_view::npos || part.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        parts.push_back(Win1252ToUtf8(part));
    }
    return parts;
}

// The entry of folder called name: the exact name when it exists, else the
// first (in byte order) that differs only in letter case, else name itself.
fs::path MatchEntry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::path exact = folder / name;
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    const QString wanted = QString::fromStdString(name);
    std::optional<std::string> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (IsTemporaryName(candidate)) continue;  // a writer's file at work is no data
        if (QString::fromStdString(candidate).compare(wanted, Qt::CaseInsensitive) != 0) continue;
        if (!best || candidate < *best) best = candidate;
    }
    return folder / (best ? *best : name);
}

fs::path WithoutTrailingSeparator(fs::path path) {
    path = path.lexically_normal();
    if (path.has_parent_path() && path.filename().empty()) path = path.parent_path();
    return path;
}

// The parts of full below base, when full lies strictly inside base.
std::optional<fs::path> Below(const fs::path& full, const fs::path& base) {
    const fs::path a = WithoutTrailingSeparator(full);
    const fs::path b = WithoutTrailingSeparator(base);
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (ai == a.end() || *ai != *bi) return std::nullopt;
    }
    if (ai == a.end()) return std::nullopt;  // the folder itself
    fs::path rest;
    for (; ai != a.end(); ++ai) rest /= *ai;
    // ".." left after normalising climbs out again.
    if (rest.begin() != rest.end() && *rest.begin() == "..") return std::nullopt;
    return rest;
}

// The path itself when the file (or folder) it names really lies inside the
// program folder once every link on the way is followed; a link that leads
// elsewhere makes it nullopt. A path that does not exist yet is judged by the
// part of it that does.
std::optional<fs::path> IfReallyInside(fs::path path) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return std::nullopt;
    const fs::path realFolder = fs::weakly_canonical(ProgramFolder(), ec);
    if (ec || !Below(real, realFolder)) return std::nullopt;
    return path;
}

// The path of full below the program folder, compared as written and, failing
// that, with links resolved (a folder reached through a symbolic link); a
// path written inside whose file really lies outside is not below it.
std::optional<fs::path> BelowProgramFolder(const fs::path& full) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(full, ec);
    if (ec) return std::nullopt;
    const fs::path folder = ProgramFolder();
    if (auto rest = Below(absolute, folder)) {
        // Written inside, but a link on the way may lead elsewhere.
        if (!IfReallyInside(absolute)) return std::nullopt;
        return rest;
    }
    const fs::path realFull = fs::weakly_canonical(absolute, ec);
    if (ec) return std::nullopt;
    const fs::path realFolder = fs::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    return Below(realFull, realFolder);
}

}  // namespace

std::optional<fs::path> ResolveStoredPath(std::string_view stored) {
    auto parts = SplitStoredPath(stored);
    if (!parts) return std::nullopt;
    fs::path path = ProgramFolder();
    for (const auto& part : *parts) path = MatchEntry(path, part);
    return IfReallyInside(std::move(path));
}

std::string StoredPathKey(std::string_view stored) {
    const std::size_t first = stored.find_first_not_of(' ');
    const std::string_view trimmed = first == std::string_view::npos
                                         ? std::string_view()
                                         : stored.substr(first, stored.find_last_not_of(' ') - first + 1);
    if (const auto file = ResolveStoredPath(trimmed))
        if (auto key = ToStoredPath(*file)) return std::move(*key);
    return std::string(trimmed);
}

bool InProgramFolder(const fs::path& full) { return BelowProgramFolder(full).has_value(); }

std::optional<std::string> RecordSpelling(const fs::path& name) {
    const std::string native = name.string();
    Win1252Spelling spelling = SpellWin1252(QString::fromUtf8(native.data(), static_cast<qsizetype>(native.size())));
    if (!spelling.spelled()) return std::nullopt;
    return std::move(spelling.bytes);
}

std::optional<std::string> ToStoredPath(const fs::path& full) {
    auto rest = BelowProgramFolder(full);
    if (!rest) return std::nullopt;
    std::string stored;
    for (const auto& part : *rest) {
        // A name the record cannot spell would never be found again.
        const std::optional<std::string> text = RecordSpelling(part);
        if (!text || text->find('\\') != std::string::npos) return std::nullopt;
        stored += '\\';
        stored += *text;
    }
    return stored;
}

fs::path RecordPartOf(const fs::path& full) {
    if (auto rest = BelowProgramFolder(full)) return *rest;
    return full.filename();
}

std::string ProgramFolderText() { return FullPathText(WithoutTrailingSeparator(ProgramFolder())); }

std::string FullPathText(const fs::path& full) { return full.string(); }

fs::path FullPathFromText(std::string_view text) { return fs::path(std::string(text)); }

std::string FileNameText(const fs::path& full) { return Utf8ToWin1252(full.filename().string()); }

std::string ShownPathText(std::string_view fullText) { return Utf8ToWin1252(fullText); }

std::optional<fs::path> ResolveProgramPathText(std::string_view text) {
    const std::string folder = ProgramFolderText();
    if (text.size() > folder.size() + 1 && text.substr(0, folder.size()) == folder &&
        IsSeparator(text[folder.size()])) {
        std::string stored = "\\";
        stored += text.substr(folder.size() + 1);
        return ResolveStoredPath(stored);
    }
    fs::path full = FullPathFromText(text);
    if (!full.is_absolute() || !InProgramFolder(full)) return std::nullopt;
    return IfReallyInside(full.lexically_normal());
}

}  // namespace mv::platform
