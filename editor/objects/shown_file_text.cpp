#include "editor/objects/shown_file_text.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <optional>
#include <utility>

#include <QStringView>
#include <QTextDocument>

#include "editor/objects/file_editor.h"
#include "platform/system/text_encoding.h"

namespace mv {

namespace {

// The box's own break is a zero-width space before a line break. No text of
// the files holds the space (it has no Windows-1252 byte).
constexpr char16_t kBlockMark = u'\u200B';
constexpr std::size_t kBlockLength = 1000;

// What stands inside an item's "StartSection" in the view: a word joiner
// after "Start". No text of the files holds it either.
constexpr char16_t kWordJoiner = u'\u2060';
constexpr std::size_t kJoinAfter = 5;  // "Start"

// The most lines, and within a changed stretch the most letters, inserted
// and deleted that the box's text is told apart from the shown text with:
// beyond them only the unchanged start and end of the stretch are known as
// the file's, and the rest counts as typed.
constexpr int kMostEdits = 1000;

using Pairs = std::vector<std::pair<qsizetype, qsizetype>>;

// The pairs (i, j) of a longest common subsequence of two sequences of n and
// m elements, in order, `same(i, j)` telling whether element i of the first
// is element j of the second. Nothing when they differ by more than
// `mostEdits` elements inserted and deleted (the difference algorithm of
// Myers: its time and memory grow with the edits, not with the lengths).
template <class Same>
std::optional<Pairs> CommonSubsequence(qsizetype n, qsizetype m, Same same, int mostEdits) {
    const qsizetype most = std::min<qsizetype>(mostEdits, n + m);
    const qsizetype offset = most + 1;
    std::vector<qsizetype> v(static_cast<std::size_t>(2 * most + 3), 0);
    // trace[d]: v for the diagonals -d - 1 to d + 1 before step d.
    std::vector<std::vector<qsizetype>> trace;
    for (qsizetype d = 0; d <= most; ++d) {
        trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
        for (qsizetype k = -d; k <= d; k += 2) {
            qsizetype x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                       : v[offset + k - 1] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && same(x, y)) ++x, ++y;
            v[offset + k] = x;
            if (x < n || y < m) continue;
            // Back from the end along the path, keeping its diagonal steps.
            Pairs pairs;
            qsizetype bx = n, by = m;
            for (qsizetype step = d; step >= 0; --step) {
                const std::vector<qsizetype>& before = trace[static_cast<std::size_t>(step)];
                const auto at = [&](qsizetype diagonal) { return before[static_cast<std::size_t>(diagonal + step + 1)]; };
                const qsizetype bk = bx - by;
                const qsizetype prevK = (bk == -step || (bk != step && at(bk - 1) < at(bk + 1))) ? bk + 1 : bk - 1;
                const qsizetype prevX = at(prevK);
                const qsizetype prevY = prevX - prevK;
                while (bx > prevX && by > prevY) pairs.emplace_back(--bx, --by);
                if (step > 0) bx = prevX, by = prevY;
            }
            std::reverse(pairs.begin(), pairs.end());
            return pairs;
        }
    }
    return std::nullopt;
}

// The common start and end of two sequences, as pairs in order.
template <class Same>
Pairs CommonEnds(qsizetype n, qsizetype m, Same same) {
    Pairs pairs;
    qsizetype start = 0;
    while (start < n && start < m && same(start, start)) {
        pairs.emplace_back(start, start);
        ++start;
    }
    qsizetype end = 0;
    while (end < n - start && end < m - start && same(n - 1 - end, m - 1 - end)) ++end;
    for (qsizetype i = end; i > 0; --i) pairs.emplace_back(n - i, m - i);
    return pairs;
}

// The lines of a text: where each starts and how long it is, without its
// line break.
struct Line {
    qsizetype start;
    qsizetype length;
};

std::vector<Line> LinesOf(const QString& text) {
    std::vector<Line> lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QChar(u'\n'), start);
        lines.push_back({start, (end < 0 ? text.size() : end) - start});
        if (end < 0) return lines;
        start = end + 1;
    }
}

// For the letters of box[boxFrom, boxTo), those of shown[shownFrom, shownTo)
// they are, into `origin`.
void AlignStretch(const QString& shown, qsizetype shownFrom, qsizetype shownTo, const QString& box, qsizetype boxFrom,
                  qsizetype boxTo, std::vector<qsizetype>& origin) {
    const auto same = [&](qsizetype i, qsizetype j) { return box[boxFrom + i] == shown[shownFrom + j]; };
    const qsizetype n = boxTo - boxFrom;
    const qsizetype m = shownTo - shownFrom;
    Pairs pairs = CommonSubsequence(n, m, same, kMostEdits).value_or(Pairs{});
    if (pairs.empty() && n > 0 && m > 0) pairs = CommonEnds(n, m, same);
    for (const auto& [i, j] : pairs) origin[static_cast<std::size_t>(boxFrom + i)] = shownFrom + j;
}

// For every letter of the box's text, the letter of the shown text it is,
// or -1 for a letter typed.
std::vector<qsizetype> Origins(const QString& shown, const QString& box) {
    std::vector<qsizetype> origin(static_cast<std::size_t>(box.size()), -1);
    if (box == shown) {
        std::iota(origin.begin(), origin.end(), qsizetype{0});
        return origin;
    }
    // Whole lines first: the lines the author left as they were, however far
    // apart the edits; then, between them, letter by letter.
    const std::vector<Line> boxLines = LinesOf(box);
    const std::vector<Line> shownLines = LinesOf(shown);
    const auto sameLine = [&](qsizetype i, qsizetype j) {
        const Line& a = boxLines[static_cast<std::size_t>(i)];
        const Line& b = shownLines[static_cast<std::size_t>(j)];
        return QStringView(box).mid(a.start, a.length) == QStringView(shown).mid(b.start, b.length);
    };
    const auto n = static_cast<qsizetype>(boxLines.size());
    const auto m = static_cast<qsizetype>(shownLines.size());
    std::optional<Pairs> found = CommonSubsequence(n, m, sameLine, kMostEdits);
    const Pairs lines = found ? std::move(*found) : CommonEnds(n, m, sameLine);
    qsizetype boxFrom = 0, shownFrom = 0;
    for (const auto& [i, j] : lines) {
        const Line& a = boxLines[static_cast<std::size_t>(i)];
        const Line& b = shownLines[static_cast<std::size_t>(j)];
        AlignStretch(shown, shownFrom, b.start, box, boxFrom, a.start, origin);
        for (qsizetype t = 0; t < a.length; ++t) origin[static_cast<std::size_t>(a.start + t)] = b.start + t;
        boxFrom = a.start + a.length;
        shownFrom = b.start + b.length;
    }
    AlignStretch(shown, shownFrom, shown.size(), box, boxFrom, box.size(), origin);
    return origin;
}

}  // namespace

void ShownFileText::Push(QChar c, Mark mark) {
    shown_.append(c);
    marks_.push_back(mark);
}

ShownFileText::ShownFileText(std::string_view text) { Show(text, {}); }

ShownFileText ShownFileText::OfSections(const std::vector<std::string>& items) {
    const std::string_view mark = kSectionMark;
    std::string view;
    std::size_t size = 0;
    for (const std::string& item : items) size += mark.size() + item.size();
    view.reserve(size);
    std::vector<std::size_t> joins;
    for (const std::string& item : items) {
        view += mark;
        const std::size_t start = view.size();
        for (std::size_t at = item.find(mark); at != std::string::npos; at = item.find(mark, at + mark.size()))
            joins.push_back(start + at + kJoinAfter);
        view += item;
    }
    ShownFileText shown;
    shown.Show(view, joins);
    return shown;
}

void ShownFileText::Show(std::string_view view, const std::vector<std::size_t>& joins) {
    ShowLines(view, joins);
    length_ = shown_.size();
    runs_.clear();
    if (length_ > 0) runs_.push_back({length_, 0});
}

void ShownFileText::ShowLines(std::string_view view, const std::vector<std::size_t>& joins) {
    shown_.reserve(static_cast<qsizetype>(view.size() + view.size() / kBlockLength * 2 + joins.size()));
    marks_.reserve(view.size() + view.size() / kBlockLength * 2 + joins.size());
    auto join = joins.begin();
    const auto letters = [&](std::size_t from, std::size_t to) {
        for (;;) {
            const std::size_t until = join != joins.end() && *join < to ? *join : to;
            const QString part = platform::FromWin1252(view.substr(from, until - from));
            shown_.append(part);
            marks_.insert(marks_.end(), static_cast<std::size_t>(part.size()), Mark::None);
            if (until == to) return;
            Push(QChar(kWordJoiner), Mark::None);
            from = until;
            ++join;
        }
    };
    std::size_t lineStart = 0;
    for (;;) {
        std::size_t lineEnd = view.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = view.size();
        for (std::size_t at = lineStart; at < lineEnd; at += kBlockLength) {
            if (at > lineStart) {
                Push(QChar(kBlockMark), Mark::BlockMark);
                Push(QChar(u'\n'), Mark::BlockBreak);
            }
            letters(at, std::min(at + kBlockLength, lineEnd));
        }
        if (lineEnd == view.size()) return;
        if (view.compare(lineEnd, 2, "\r\n") == 0) {
            Push(QChar(u'\n'), Mark::CrLf);
            lineStart = lineEnd + 2;
        } else {
            Push(QChar(u'\n'), view[lineEnd] == '\r' ? Mark::Cr : Mark::Lf);
            lineStart = lineEnd + 1;
        }
    }
}

void ShownFileText::Edited(qsizetype at, qsizetype removed, qsizetype length) {
    if (!followed_) return;
    const qsizetype size = length_;
    if (at < 0 || at > size || removed < 0 || length - (size - std::min(removed, size - at)) < 0) {
        // Edits that do not add up: what was typed is no longer known.
        followed_ = false;
        return;
    }
    const qsizetype taken = std::min(removed, size - at);
    const qsizetype typed = length - (size - taken);
    // The runs before `at` stay, those of [at, at + taken) go, the typed
    // letters come in their place, and the rest follows.
    std::vector<Run> runs;
    runs.reserve(runs_.size() + 2);
    qsizetype pos = 0;
    bool placed = false;
    const auto place = [&] {
        if (placed) return;
        placed = true;
        if (typed > 0) runs.push_back({typed, -1});
    };
    for (const Run& r : runs_) {
        const qsizetype end = pos + r.length;
        if (pos < at) runs.push_back({std::min(end, at) - pos, r.origin});
        if (end > at) place();
        if (end > at + taken) {
            const qsizetype from = std::max(pos, at + taken);
            runs.push_back({end - from, r.origin < 0 ? -1 : r.origin + (from - pos)});
        }
        pos = end;
    }
    place();
    runs_ = std::move(runs);
    length_ = length;
}

QString ShownFileText::Written(const QString& boxText) const {
    std::vector<qsizetype> origin = Origins(shown_, boxText);
    // Where the box's edits are known, a letter not typed is the one shown
    // there, and a line break typed is the author's, also where the letters
    // around it came out as they stood: typed over a break (or put back by
    // Undo), it keeps none of its spelling. Typed letters are matched as the
    // comparison found them, so that the box's own breaks pasted back are
    // still known as such.
    if (followed_ && static_cast<std::size_t>(length_) == origin.size()) {
        std::size_t i = 0;
        for (const Run& r : runs_)
            for (qsizetype k = 0; k < r.length; ++k, ++i) {
                if (r.origin >= 0) {
                    origin[i] = r.origin + k;
                } else if (boxText[static_cast<qsizetype>(i)] == QChar(u'\n') && origin[i] >= 0 &&
                           marks_[static_cast<std::size_t>(origin[i])] != Mark::BlockBreak) {
                    origin[i] = -1;
                }
            }
    }
    const auto markOf = [&](qsizetype i) {
        const qsizetype o = origin[static_cast<std::size_t>(i)];
        return o < 0 ? Mark::None : marks_[static_cast<std::size_t>(o)];
    };
    QString out;
    out.reserve(boxText.size() + boxText.size() / 16);
    for (qsizetype i = 0; i < boxText.size(); ++i) {
        const QChar c = boxText[i];
        const Mark mark = markOf(i);
        if (c == QChar(u'\n')) {
            switch (mark) {
                case Mark::Lf: out.append(u'\n'); break;
                case Mark::Cr: out.append(u'\r'); break;
                case Mark::BlockBreak:
                    // The box's own break, while its mark stands before it;
                    // without the mark it is a break the author kept.
                    if (i > 0 && origin[static_cast<std::size_t>(i - 1)] == origin[static_cast<std::size_t>(i)] - 1)
                        break;
                    [[fallthrough]];
                default: out.append(QStringLiteral("\r\n")); break;
            }
        } else if (mark != Mark::BlockMark) {
            out.append(c);
        }
    }
    return out;
}

std::vector<QString> ShownFileText::Sections(const QString& boxText) const {
    const QString written = Written(boxText);
    const QString mark = QString::fromLatin1(kSectionMark);
    QString joined = mark;
    joined.insert(static_cast<qsizetype>(kJoinAfter), QChar(kWordJoiner));
    std::vector<QString> sections;
    qsizetype at = written.indexOf(mark);
    while (at >= 0) {
        const qsizetype start = at + mark.size();
        at = written.indexOf(mark, start);
        QString section = written.mid(start, at < 0 ? -1 : at - start);
        section.replace(joined, mark);
        sections.push_back(std::move(section));
    }
    return sections;
}

void FollowEdits(QTextDocument& document, QObject& context, ShownFileText& shown) {
    QObject::connect(&document, &QTextDocument::contentsChange, &context,
                     [&document, &shown](int at, int removed, int) {
                         shown.Edited(at, removed, document.characterCount() - 1);
                     });
}

}  // namespace mv
