/*
 * Lists the regular files of one folder whose names match any of a set of wildcard patterns,
 * ignoring case. The pattern text is split on semicolons, trimmed and case-folded, and each folded
 * name is tried against every pattern with Matches. Matches are then sorted by a lower-cased key
 * with the name itself as tie-break, so the order is the same from run to run.
 */
#include "platform/system/file_listing.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <system_error>

#include "formats/temporary_files.h"
#include "platform/system/text_encoding.h"

namespace fs = std::filesystem;

namespace mv::platform {
namespace {

// "*" and "?" wildcards on case-folded text, by the usual backtracking walk.
bool Matches(const QString& name, const QString& pattern) {
    if (pattern == QLatin1String("*.*")) return true;
    // starP remembers the last '*' seen and starN the name position it began absorbing from; on a
    // mismatch the star takes one more character and matching resumes after it. Example: "a*c" on
    // "abbc" fails at the first b, retries at the second b, then matches c.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

}  // namespace

std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view pattern) {
    QStringList patterns;
    for (const QString& part : FromWin1252(pattern).split(u';')) {
        const QString trimmed = part.trimmed().toCaseFolded();
        if (!trimmed.isEmpty()) patterns.push_back(trimmed);
    }
    // An empty pattern, or one made only of separators, lists every file.
    if (patterns.isEmpty()) patterns.push_back(QStringLiteral("*"));

    struct Entry {
        std::string key;
        std::string name;
    };
    std::vector<Entry> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // A writer's file at work (or left by a killed one) is no data.
        if (IsTemporaryName(name)) continue;
        const QString folded = QString::fromStdString(name).toCaseFolded();
        if (std::none_of(patterns.begin(), patterns.end(),
                         [&](const QString& p) { return Matches(folded, p); })) {
            continue;
        }
        // Matching uses case folding but the sort key uses lower case; names equal in lower case
        // are ordered by their raw bytes.
        found.push_back({QString::fromStdString(name).toLower().toStdString(), name});
    }
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    std::vector<fs::path> names;
    names.reserve(found.size());
    for (auto& entry : found) names.emplace_back(std::move(entry.name));
    return names;
}

}  // namespace mv::platform
