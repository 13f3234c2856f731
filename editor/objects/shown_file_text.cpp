#include "editor/objects/shown_file_text.h"

#include <algorithm>
#include <cstddef>
#include <functional>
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
// they are: `take(i, j)` for each pair, in order.
template <class Take>
void AlignStretch(const QString& shown, qsizetype shownFrom, qsizetype shownTo, const QString& box, qsizetype boxFrom,
                  qsizetype boxTo, Take take) {
    const auto same = [&](qsizetype i, qsizetype j) { return box[boxFrom + i] == shown[shownFrom + j]; };
    const qsizetype n = boxTo - boxFrom;
    const qsizetype m = shownTo - shownFrom;
    if (n <= 0 || m <= 0) return;
    Pairs pairs = CommonSubsequence(n, m, same, kMostEdits).value_or(Pairs{});
    if (pairs.empty()) pairs = CommonEnds(n, m, same);
    for (const auto& [i, j] : pairs) take(boxFrom + i, shownFrom + j);
}

// For every letter of the box's text, the letter of the shown text it is,
// or -1 where it is none: the box compared with the shown text, when its
// edits are not known.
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
    const auto set = [&origin](qsizetype i, qsizetype j) { origin[static_cast<std::size_t>(i)] = j; };
    qsizetype boxFrom = 0, shownFrom = 0;
    for (const auto& [i, j] : lines) {
        const Line& a = boxLines[static_cast<std::size_t>(i)];
        const Line& b = shownLines[static_cast<std::size_t>(j)];
        AlignStretch(shown, shownFrom, b.start, box, boxFrom, a.start, set);
        for (qsizetype t = 0; t < a.length; ++t) origin[static_cast<std::size_t>(a.start + t)] = b.start + t;
        boxFrom = a.start + a.length;
        shownFrom = b.start + b.length;
    }
    AlignStretch(shown, shownFrom, shown.size(), box, boxFrom, box.size(), set);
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
    std::vector<std::size_t> innerWords;
    for (const std::string& item : items) {
        view += mark;
        const std::size_t start = view.size();
        for (std::size_t at = item.find(mark); at != std::string::npos; at = item.find(mark, at + mark.size()))
            innerWords.push_back(start + at);
        view += item;
    }
    ShownFileText shown;
    shown.Show(view, innerWords);
    return shown;
}

void ShownFileText::Show(std::string_view view, const std::vector<std::size_t>& innerWords) {
    ShowLines(view, innerWords);
    length_ = shown_.size();
    runs_.clear();
    if (length_ > 0) runs_.push_back({length_, 0, {}});
}

void ShownFileText::ShowLines(std::string_view view, const std::vector<std::size_t>& innerWords) {
    shown_.reserve(static_cast<qsizetype>(view.size() + view.size() / kBlockLength * 2));
    marks_.reserve(view.size() + view.size() / kBlockLength * 2);
    auto inner = innerWords.begin();
    // Every byte is one character of the box.
    const auto letters = [&](std::size_t from, std::size_t to) {
        const std::size_t base = marks_.size();
        shown_.append(platform::FromWin1252(view.substr(from, to - from)));
        marks_.insert(marks_.end(), to - from, Mark::None);
        for (; inner != innerWords.end() && *inner < to; ++inner) marks_[base + (*inner - from)] = Mark::InnerWord;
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

ShownFileText::Run ShownFileText::Part(const Run& r, qsizetype from, qsizetype to) {
    return r.origin >= 0 ? Run{to - from, r.origin + from, {}} : Run{to - from, r.origin, r.text.mid(from, to - from)};
}

QString ShownFileText::TextOf(qsizetype at, qsizetype count) const {
    QString text;
    text.reserve(count);
    for (const Run& r : RunsOf(at, count))
        text.append(r.origin >= 0 ? QStringView(shown_).mid(r.origin, r.length) : QStringView(r.text));
    return text;
}

std::vector<ShownFileText::Run> ShownFileText::RunsOf(qsizetype at, qsizetype count) const {
    std::vector<Run> out;
    qsizetype pos = 0;
    for (const Run& r : runs_) {
        const qsizetype end = pos + r.length;
        if (end > at && pos < at + count) out.push_back(Part(r, std::max(pos, at) - pos, std::min(end, at + count) - pos));
        if (end >= at + count) break;
        pos = end;
    }
    return out;
}

qsizetype ShownFileText::LengthOf(const std::vector<Run>& runs) {
    qsizetype n = 0;
    for (const Run& r : runs) n += r.length;
    return n;
}

void ShownFileText::Replace(qsizetype at, qsizetype count, const std::vector<Run>& with) {
    // The runs before `at` stay, those of [at, at + count) go, `with` comes
    // in their place, and the rest follows.
    std::vector<Run> runs;
    runs.reserve(runs_.size() + with.size() + 1);
    qsizetype pos = 0;
    bool placed = false;
    const auto place = [&] {
        if (std::exchange(placed, true)) return;
        for (const Run& r : with)
            if (r.length > 0) runs.push_back(r);
    };
    for (const Run& r : runs_) {
        const qsizetype end = pos + r.length;
        if (pos < at) runs.push_back(Part(r, 0, std::min(end, at) - pos));
        if (end > at) place();
        if (end > at + count) runs.push_back(Part(r, std::max(pos, at + count) - pos, r.length));
        pos = end;
    }
    place();
    runs_ = std::move(runs);
    length_ += LengthOf(with) - count;
}

bool ShownFileText::Holds(qsizetype at, const QString& inserted, qsizetype length) const {
    return length_ == length && TextOf(at, inserted.size()) == inserted;
}

void ShownFileText::Edited(qsizetype at, qsizetype removed, const QString& inserted, UndoSteps steps,
                           std::optional<MovedLetters> moved) {
    if (!followed_) return;
    if (at < 0 || at > length_ || removed < 0) {
        // Edits that do not add up: what was typed is no longer known.
        followed_ = false;
        return;
    }
    const qsizetype taken = std::min(removed, length_ - at);
    const qsizetype length = length_ - taken + inserted.size();
    if (steps.after < steps.before) {
        if (FollowUndo(at, inserted, length, steps.after)) return;
        // Undo brought back what no change followed here: the letters it put
        // back are compared with those the view showed there.
        done_.clear();
        undone_.clear();
        return FollowTyped(at, taken, inserted, steps.after, kPutBackRun);
    }
    if (steps.after > steps.before && FollowRedo(at, inserted, length, steps.after)) return;
    undone_.clear();
    if (moved && FollowMove(at, inserted, length, steps.after, *moved)) return;
    FollowTyped(at, taken, inserted, steps.after, kTypedRun);
}

bool ShownFileText::MadeAsTold(qsizetype at, const QString& inserted, qsizetype length,
                               const std::function<void()>& make) {
    const std::vector<Run> before = runs_;
    const qsizetype lengthBefore = length_;
    make();
    if (Holds(at, inserted, length)) return true;
    runs_ = before;
    length_ = lengthBefore;
    return false;
}

bool ShownFileText::FollowUndo(qsizetype at, const QString& inserted, qsizetype length, int steps) {
    // Every change made since the document's step count was `steps` is taken
    // back, the last first.
    std::size_t n = done_.size();
    while (n > 0 && done_[n - 1].steps > steps) --n;
    if (!MadeAsTold(at, inserted, length, [&] {
            for (std::size_t k = done_.size(); k > n; --k) TakeBack(done_[k - 1]);
        }))
        return false;
    for (std::size_t k = done_.size(); k > n; --k) undone_.push_back(std::move(done_[k - 1]));
    done_.resize(n);
    return true;
}

bool ShownFileText::FollowRedo(qsizetype at, const QString& inserted, qsizetype length, int steps) {
    // The changes taken back up to the document's step count `steps` are
    // made again, in their order.
    std::size_t n = undone_.size();
    while (n > 0 && undone_[n - 1].steps <= steps) --n;
    if (n == undone_.size() || !MadeAsTold(at, inserted, length, [&] {
            for (std::size_t k = undone_.size(); k > n; --k) Make(undone_[k - 1]);
        }))
        return false;
    for (std::size_t k = undone_.size(); k > n; --k) done_.push_back(std::move(undone_[k - 1]));
    undone_.resize(n);
    return true;
}

bool ShownFileText::FollowMove(qsizetype at, const QString& inserted, qsizetype length, int steps,
                               const MovedLetters& moved) {
    const auto [from, to, dropAt] = moved;
    if (from < 0 || from > to || to > length_ || dropAt < 0 || dropAt > length_) return false;
    // The letters taken away where they stood, and those the drop put in
    // (the letters the author sees of them) where they were dropped: a
    // place inside the letters taken is where they began.
    const qsizetype count = to - from;
    const qsizetype place = dropAt <= from ? dropAt : dropAt >= to ? dropAt - count : from;
    const qsizetype dropped = length - (length_ - count);
    if (dropped < 0 || place < at || place + dropped > at + inserted.size()) return false;
    const Change removal{from, RunsOf(from, count), {}, steps};
    const Change insertion{place, {}, {Run{dropped, kTypedRun, inserted.mid(place - at, dropped)}}, steps};
    if (!MadeAsTold(at, inserted, length, [&] {
            Make(removal);
            Make(insertion);
        }))
        return false;
    done_.push_back(removal);
    done_.push_back(insertion);
    return true;
}

void ShownFileText::FollowTyped(qsizetype at, qsizetype taken, const QString& inserted, int steps, qsizetype origin) {
    // A document may tell a stretch larger than what changed in it: only the
    // letters that differ were taken away and typed.
    const QString before = TextOf(at, taken);
    qsizetype head = 0;
    while (head < taken && head < inserted.size() && before[head] == inserted[head]) ++head;
    qsizetype tail = 0;
    while (tail < taken - head && tail < inserted.size() - head &&
           before[taken - 1 - tail] == inserted[inserted.size() - 1 - tail])
        ++tail;
    at += head;
    taken -= head + tail;
    const QString typed = inserted.mid(head, inserted.size() - head - tail);
    if (taken == 0 && typed.isEmpty()) return;
    Change change{at, RunsOf(at, taken), {}, steps};
    if (!typed.isEmpty()) change.inserted.push_back({typed.size(), origin, typed});
    Make(change);
    if (origin == kTypedRun) done_.push_back(std::move(change));
}

std::vector<qsizetype> ShownFileText::OriginsOf(const QString& box) const {
    if (!followed_ || length_ != box.size()) return Origins(shown_, box);
    // The letters the runs keep are the shown ones. Letters put back by Undo
    // are compared with the shown ones taken away where they stand, and are
    // the ones they match; typed letters stand for none.
    std::vector<qsizetype> origin;
    origin.reserve(static_cast<std::size_t>(box.size()));
    for (const Run& r : runs_)
        for (qsizetype k = 0; k < r.length; ++k) origin.push_back(r.origin >= 0 ? r.origin + k : -1);
    qsizetype at = 0;
    qsizetype shownNext = 0;  // the shown letter after the last one kept
    for (std::size_t n = 0; n < runs_.size(); ++n) {
        const Run& r = runs_[n];
        if (r.origin >= 0) {
            shownNext = r.origin + r.length;
        } else if (r.origin == kPutBackRun) {
            // Where the shown letters taken away here end: at the next kept one.
            qsizetype gapEnd = shown_.size();
            for (std::size_t m = n + 1; m < runs_.size(); ++m)
                if (runs_[m].origin >= 0) {
                    gapEnd = runs_[m].origin;
                    break;
                }
            AlignStretch(shown_, shownNext, gapEnd, box, at, at + r.length, [&](qsizetype i, qsizetype j) {
                origin[static_cast<std::size_t>(i)] = j;
                shownNext = j + 1;
            });
        }
        at += r.length;
    }
    return origin;
}

QString ShownFileText::Render(const QString& box, const std::vector<qsizetype>& origin, qsizetype from, qsizetype to,
                              Spelling spelling, std::vector<WordAt>* innerWords) const {
    const auto markOf = [&](qsizetype o) { return o < 0 ? Mark::None : marks_[static_cast<std::size_t>(o)]; };
    QString out;
    out.reserve(to - from + (to - from) / 16);
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = box[i];
        const Mark mark = markOf(origin[static_cast<std::size_t>(i)]);
        switch (mark) {
            case Mark::BlockMark:
            case Mark::BlockBreak:
                // The box's own breaks, wherever the author's edits left their parts.
                continue;
            case Mark::InnerWord:
                if (innerWords) innerWords->push_back({out.size(), i});
                break;
            default:
                break;
        }
        if (c != QChar(u'\n')) {
            out.append(c);
        } else if (spelling == Spelling::Clipboard || mark == Mark::Lf) {
            out.append(QChar(u'\n'));
        } else if (mark == Mark::Cr) {
            out.append(QChar(u'\r'));
        } else {
            // A break the author left keeps the file's spelling; one typed is CR LF.
            out.append(QStringLiteral("\r\n"));
        }
    }
    return out;
}

QString ShownFileText::Written(const QString& boxText) const {
    return Render(boxText, OriginsOf(boxText), 0, boxText.size(), Spelling::File, nullptr);
}

QString ShownFileText::Copied(const QString& boxText, qsizetype from, qsizetype to) const {
    from = std::clamp<qsizetype>(from, 0, boxText.size());
    to = std::clamp<qsizetype>(to, from, boxText.size());
    return Render(boxText, OriginsOf(boxText), from, to, Spelling::Clipboard, nullptr);
}

bool ShownFileText::IsInnerWord(const QString& box, const std::vector<qsizetype>& origin, qsizetype at) const {
    // Its letters in the box, past any part of the box's own breaks, are
    // the word's letters in the view, one after another.
    const auto isMark = [this](qsizetype s) {
        return s >= 0 && (marks_[static_cast<std::size_t>(s)] == Mark::BlockMark ||
                          marks_[static_cast<std::size_t>(s)] == Mark::BlockBreak);
    };
    qsizetype s = origin[static_cast<std::size_t>(at)];
    const auto length = static_cast<qsizetype>(std::string_view(kSectionMark).size());
    for (qsizetype k = 1; k < length; ++k) {
        do ++at;
        while (at < box.size() && isMark(origin[static_cast<std::size_t>(at)]));
        do ++s;
        while (s < shown_.size() && isMark(s));
        if (at >= box.size() || origin[static_cast<std::size_t>(at)] != s) return false;
    }
    return true;
}

std::vector<QString> ShownFileText::Sections(const QString& boxText) const {
    const std::vector<qsizetype> origin = OriginsOf(boxText);
    std::vector<WordAt> innerWords;
    const QString written = Render(boxText, origin, 0, boxText.size(), Spelling::File, &innerWords);
    const QString mark = QString::fromLatin1(kSectionMark);
    // Where the sections start: every section word but the items' own.
    std::vector<qsizetype> starts;
    auto inner = innerWords.begin();
    for (qsizetype at = written.indexOf(mark); at >= 0; at = written.indexOf(mark, at + 1)) {
        while (inner != innerWords.end() && inner->written < at) ++inner;
        if (inner == innerWords.end() || inner->written != at || !IsInnerWord(boxText, origin, inner->box))
            starts.push_back(at);
    }
    std::vector<QString> sections;
    for (std::size_t n = 0; n < starts.size(); ++n) {
        const qsizetype start = starts[n] + mark.size();
        const qsizetype end = n + 1 < starts.size() ? starts[n + 1] : written.size();
        sections.push_back(written.mid(start, std::max<qsizetype>(end - start, 0)));
    }
    return sections;
}

}  // namespace mv
