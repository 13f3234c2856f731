/*
 * Follows, cell by cell, what the editor's file box and comment log should hold while random keys,
 * caret moves, clipboard use and drags are played into them, and checks the boxes and saved files
 * against that model. ViewOf builds the expected cells of loaded text, including marks the view
 * adds to long lines. WrittenOf, SectionStarts and SectionsOf turn cells back into the bytes and
 * sections a save must write. FollowedBox keeps a history of cell states for one box, adds a state
 * for each edit and steps through the history on undo and redo. PlayKeysAcrossTheMarks drives both
 * boxes per seed, compares them after every step and saves every tenth step.
 */
#include "tests/editor/objects/boxes_under_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "editor/map/level_maker.h"
#include "editor/objects/object_tools.h"
#include "platform/system/text_encoding.h"
#include "tests/support/typing.h"

namespace mv::test {

// Keeps printable ASCII and turns every other byte into its number in angle brackets, so "\r\n"
// becomes "<13><10>". Text past 300 bytes is cut and followed by the full length.
std::string Shown(std::string_view bytes) {
    std::string out;
    for (char c : bytes.substr(0, 300)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127) out += c;
        else out += "<" + std::to_string(u) + ">";
    }
    return bytes.size() > 300 ? out + "... (" + std::to_string(bytes.size()) + " bytes)" : out;
}

// Each byte becomes a File cell decoded as Windows-1252, and each line break becomes one newline
// cell that keeps its spelling. Before a letter that would be the 1,001st of its line, a
// zero-width space and a newline are inserted as Mark cells, which no file holds.
std::vector<Cell> ViewOf(const std::vector<std::string>& items, bool sections) {
    std::vector<Cell> cells;
    int words = 0;
    std::size_t inLine = 0;
    const auto letter = [&](char byte, int word = -1, int at = -1) {
        if (inLine == 1000) {
            cells.push_back({QChar(u'\u200B'), Cell::Mark, {}});
            cells.push_back({QChar(u'\n'), Cell::Mark, {}});
            inLine = 0;
        }
        cells.push_back({platform::FromWin1252(std::string_view(&byte, 1))[0], Cell::File, {}, word, at});
        ++inLine;
    };
    for (const std::string& item : items) {
        // In sections mode each item is preceded by the section word, whose cells carry no word
        // number, so SectionStarts treats it as a real start.
        if (sections)
            for (char b : std::string_view("StartSection")) letter(b);
        for (std::size_t i = 0; i < item.size(); ++i) {
            // An item's own "StartSection" gets a word number running over all items and letter
            // positions 0 to 11.
            if (item.compare(i, 12, "StartSection") == 0) {
                for (int k = 0; k < 12; ++k) letter(item[i + k], words, k);
                ++words;
                i += 11;
            } else if (item[i] == '\r' || item[i] == '\n') {
                // CR LF makes one cell that writes both bytes back, while a lone CR or LF keeps
                // its single byte.
                const bool crlf = item.compare(i, 2, "\r\n") == 0;
                cells.push_back({QChar(u'\n'), Cell::File, crlf ? "\r\n" : std::string(1, item[i])});
                inLine = 0;
                if (crlf) ++i;
            } else {
                letter(item[i]);
            }
        }
    }
    return cells;
}

QString TextOf(const std::vector<Cell>& cells) {
    QString text;
    for (const Cell& c : cells) text.append(c.c);
    return text;
}

// What a file must hold of the cells: the view's marks left out, a line
// break of the file as it spelled it, one typed CR LF; `from`: the cell of
// each byte.
std::string WrittenOf(const std::vector<Cell>& cells, std::vector<int>* from) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        if (c.kind == Cell::Mark) continue;
        // A typed newline writes CR LF, a file's newline writes its own spelling, and every other
        // character writes its Windows-1252 bytes. `from` gains one entry per byte, so a CR LF
        // cell at index 7 adds 7 twice.
        const std::string bytes = c.c != QChar(u'\n') ? platform::ToWin1252(QString(c.c))
                                  : c.kind == Cell::File ? c.breakAs
                                                         : std::string("\r\n");
        out += bytes;
        if (from) from->insert(from->end(), bytes.size(), static_cast<int>(i));
    }
    return out;
}

// Where the sections of the cells start, as the written text's places and
// the cells': at every "StartSection" that is not an item's own word as the
// view showed it.
std::vector<SectionStart> SectionStarts(const std::vector<Cell>& cells, std::string* written) {
    std::vector<int> from;
    *written = WrittenOf(cells, &from);
    const auto cellOf = [&](std::size_t at) { return cells[static_cast<std::size_t>(from[at])]; };
    // An occurrence is an item's own word only when its 12 bytes come from File cells of one word
    // with letters 0 to 11 in order. A typed word, or one pieced together from different words,
    // starts a section.
    const auto innerWord = [&](std::size_t at) {
        for (std::size_t k = 0; k < 12; ++k) {
            const Cell& c = cellOf(at + k);
            if (c.kind != Cell::File || c.word < 0 || c.word != cellOf(at).word ||
                c.letter != static_cast<int>(k))
                return false;
        }
        return true;
    };
    std::vector<SectionStart> starts;
    // Each start records its byte offset in the written text and its cell index, which
    // SelectSection uses.
    for (std::size_t at = written->find("StartSection"); at != std::string::npos;
         at = written->find("StartSection", at + 1))
        if (!innerWord(at)) starts.push_back({at, static_cast<std::size_t>(from[at])});
    return starts;
}

// A section is the text after its start's 12 letters, up to the next start or the end. Bytes
// before the first start belong to none, so "xStartSectionabStartSectionc" yields "ab" and "c".
std::vector<std::string> SectionsOf(const std::vector<Cell>& cells) {
    std::string written;
    const std::vector<SectionStart> starts = SectionStarts(cells, &written);
    std::vector<std::string> sections;
    for (std::size_t n = 0; n < starts.size(); ++n) {
        const std::size_t end = n + 1 < starts.size() ? starts[n + 1].written : written.size();
        sections.push_back(written.substr(starts[n].written + 12, end - starts[n].written - 12));
    }
    return sections;
}

FollowedBox::FollowedBox(QPlainTextEdit& box, std::vector<Cell> cells) : box_(&box) {
    states_.push_back(std::move(cells));
}

// Discards every state after at_, then appends the new state and makes it current.
void FollowedBox::Push(std::vector<Cell> next) {
    states_.resize(at_ + 1);
    states_.push_back(std::move(next));
    ++at_;
}

// First trims the prefix and suffix that the replaced cells share with the typed text, so
// characters that stay keep their kind, word tags and break spelling. Replacing "ab" by "ax" swaps
// only the "b" cell, and when nothing remains no state is added.
void FollowedBox::Replace(qsizetype from, qsizetype to, QString typed) {
    while (from < to && !typed.isEmpty() && cells()[static_cast<std::size_t>(from)].c == typed.front()) {
        ++from;
        typed.remove(0, 1);
    }
    while (from < to && !typed.isEmpty() && cells()[static_cast<std::size_t>(to - 1)].c == typed.back()) {
        --to;
        typed.chop(1);
    }
    if (from == to && typed.isEmpty()) return;
    std::vector<Cell> next(cells().begin(), cells().begin() + from);
    // Typed cells carry no spelling, so a typed newline is written as CR LF.
    for (QChar c : typed) next.push_back({c, Cell::Typed, {}});
    next.insert(next.end(), cells().begin() + to, cells().end());
    Push(std::move(next));
}

// Reads the box's selection, so it must run before the key that changes the selection, as in the
// play loop.
void FollowedBox::Type(const QString& typed) {
    const QTextCursor c = box_->textCursor();
    Replace(c.selectionStart(), c.selectionEnd(), typed);
}

// With a selection the whole selection goes; otherwise one cell before or after the caret goes,
// and nothing at either end of the text.
void FollowedBox::Erase(bool before) {
    const QTextCursor c = box_->textCursor();
    if (c.hasSelection()) return Replace(c.selectionStart(), c.selectionEnd(), {});
    const qsizetype at = c.position();
    if (before && at > 0) Replace(at - 1, at, {});
    if (!before && at < static_cast<qsizetype>(cells().size())) Replace(at, at + 1, {});
}

// Mark cells are not carried, and the drop place is counted after removal. With from 2 and to 5, a
// drop at 8 lands at 5 and a drop inside the range lands at 2.
void FollowedBox::Move(qsizetype from, qsizetype to, qsizetype at) {
    QString carried;
    for (qsizetype i = from; i < to; ++i)
        if (cells()[static_cast<std::size_t>(i)].kind != Cell::Mark) carried.append(cells()[static_cast<std::size_t>(i)].c);
    const qsizetype place = at <= from ? at : at >= to ? at - (to - from) : from;
    std::vector<Cell> next = cells();
    next.erase(next.begin() + from, next.begin() + to);
    std::vector<Cell> dropped;
    for (QChar c : carried) dropped.push_back({c, Cell::Typed, {}});
    next.insert(next.begin() + place, dropped.begin(), dropped.end());
    Push(std::move(next));
}

// Matches the box's text after its own undo or redo to a stored state, searching backward from at_
// for undo and forward for redo. If the text already equals the current state, at_ stays.
void FollowedBox::Returned(bool undo) {
    const QString now = platform::DocumentText(*box_->document());
    if (now == TextOf(cells())) return;
    const auto same = [&](std::size_t i) { return TextOf(states_[i]) == now; };
    if (undo)
        for (std::size_t i = at_; i-- > 0;)
            if (same(i)) return void(at_ = i);
    if (!undo)
        for (std::size_t i = at_ + 1; i < states_.size(); ++i)
            if (same(i)) return void(at_ = i);
    ADD_FAILURE() << "no state of the box is its text after " << (undo ? "Undo" : "Redo");
}

// Cell indices serve as cursor positions because the cells hold the box's characters one for one.
// The selection runs from after the section word to the next start or to the end.
void FollowedBox::SelectSection(std::size_t index) {
    std::string written;
    const std::vector<SectionStart> starts = SectionStarts(cells(), &written);
    ASSERT_LT(index, starts.size());
    QTextCursor c(box_->document());
    c.setPosition(static_cast<int>(starts[index].cell + 12));
    c.setPosition(static_cast<int>(index + 1 < starts.size() ? starts[index + 1].cell : cells().size()),
                  QTextCursor::KeepAnchor);
    box_->setTextCursor(c);
}

// Returns the text a copy should put on the clipboard: the selected characters without Mark cells.
QString FollowedBox::Copied() const {
    const QTextCursor c = box_->textCursor();
    QString out;
    for (int i = c.selectionStart(); i < c.selectionEnd(); ++i)
        if (cells()[static_cast<std::size_t>(i)].kind != Cell::Mark) out.append(cells()[static_cast<std::size_t>(i)].c);
    return out;
}

void PlayKeysAcrossTheMarks(const BoxesUnderKeys& run, std::uint32_t firstSeed, std::uint32_t seeds, int steps) {
    LevelMaker& editor = run.editor;
    QPlainTextEdit& fileBox = *editor.tools.txtfilecontents;
    const std::string list = "\\config\\skill lists\\skilllist.mvc";
    // Each seed rewrites and reloads the same list and log, then starts a fresh model of both
    // boxes.
    for (std::uint32_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Pick pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
        // A list whose first item holds the section word (once across the
        // view's cut at 1,000 letters), every spelling of a line break and
        // a line of 1,500 letters.
        const std::vector<std::string> items = {
            "/Fire:1:1:Dam:2/StartSection Ice" + std::string(954, 'i') + "StartSection" + std::string(300, 'j') +
                "\r\nOld\nMill\rStartSection" + std::string(1500, 'k'),
            "aStartSectionb", "note"};
        std::string bytes;
        // Each item is written as a quoted line ended by CR LF, the form the saves are compared
        // against.
        for (const std::string& item : items) bytes += "\"" + item + "\"\r\n";
        run.writeFile(list, bytes);
        run.load(list);
        // The log's 1,400-letter line gets a mark after its first 1,000 letters.
        const std::string logText = "Notes\r\n" + std::string(1400, 'n') + "\nend";
        editor.ShowCommentLog(logText, true, std::nullopt);
        FollowedBox boxes[] = {{fileBox, ViewOf(items, true)}, {*editor.txtLog, ViewOf({logText}, false)}};
        for (FollowedBox& b : boxes) ASSERT_EQ(platform::DocumentText(*b.box().document()), TextOf(b.cells()));

        for (int step = 0; step < steps; ++step) {
            // One step in four goes to the comment log and the rest to the file box.
            FollowedBox& b = boxes[pick(4) == 0 ? 1 : 0];
            QPlainTextEdit& box = b.box();
            GiveFocus(&box, Qt::MouseFocusReason);
            const QString text = platform::DocumentText(*box.document());
            // A letter key also sends its text: the control character with Control (Ctrl+C gives
            // 3), otherwise the lowercase letter. Return sends a CR.
            const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
                const bool control = m & Qt::ControlModifier;
                const QString letter =
                    k >= Qt::Key_A && k <= Qt::Key_Z ? QString(QChar(control ? k - Qt::Key_A + 1 : k - Qt::Key_A + 'a')) : QString();
                PressKeyWith(k, m, k == Qt::Key_Return ? QStringLiteral("\r") : letter);
            };
            // Without a drag helper the picks stop at 13; with one, six picks in twenty are drags.
            switch (pick(run.drag ? 20 : 14)) {
                case 0: case 1: {  // the caret put somewhere, as by a click or a drag
                    std::vector<qsizetype> near;
                    for (QChar c : {QChar(u'\u200B'), QChar(u'S')})
                        for (qsizetype at = text.indexOf(c); at >= 0; at = text.indexOf(c, at + 1)) near.push_back(at);
                    // Two picks in three place the caret from 2 before to 5 after a mark or an
                    // 'S'; otherwise it goes anywhere. The place is then clamped to the text.
                    qsizetype at = near.empty() || pick(3) == 0 ? static_cast<qsizetype>(pick(text.size() + 1))
                                                                : near[pick(near.size())] + pick(8) - 2;
                    at = std::clamp<qsizetype>(at, 0, text.size());
                    QTextCursor c = box.textCursor();
                    c.setPosition(static_cast<int>(at));
                    // Half the time the caret moves up to 20 away from the anchor, making a
                    // selection.
                    if (pick(2)) c.setPosition(static_cast<int>(std::clamp<qsizetype>(at + pick(40) - 20, 0, text.size())),
                                               QTextCursor::KeepAnchor);
                    box.setTextCursor(c);
                    break;
                }
                case 2: {  // moved by the keys, perhaps selecting
                    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
                    key(keys[pick(6)], (pick(2) ? Qt::ShiftModifier : Qt::NoModifier) |
                                           (pick(3) == 0 ? Qt::ControlModifier : Qt::NoModifier));
                    break;
                }
                case 3: case 4: case 5: {
                    // One typing in three is the section word, which as Typed cells starts a
                    // section; the others add "a", " é" or "Part".
                    const QString typed = pick(3) == 0 ? QStringLiteral("StartSection")
                                                       : QString::fromUtf8(pick(2) ? "a" : pick(2) ? " \xC3\xA9" : "Part");
                    b.Type(typed);
                    TypeText(typed);
                    break;
                }
                case 6: b.Type(QStringLiteral("\n")); key(Qt::Key_Return); break;
                case 7: b.Erase(true); key(Qt::Key_Backspace); break;
                case 8: b.Erase(false); key(Qt::Key_Delete); break;
                case 9: case 10: {
                    const bool cut = pick(2);
                    const QString copied = b.Copied();
                    if (copied.isEmpty()) break;
                    // Copied has already read the selection, so a cut removes it from the model
                    // before the key. The clipboard must match the copied text and hold neither
                    // mark character.
                    if (cut) b.Erase(true);
                    key(cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
                    const QString held = QApplication::clipboard()->text();
                    EXPECT_EQ(held.toStdString(), copied.toStdString());
                    EXPECT_FALSE(held.contains(QChar(u'\u200B')) || held.contains(QChar(u'\u2060')));
                    break;
                }
                case 11:
                    // The model pastes at the selection only when the clipboard holds text.
                    if (!QApplication::clipboard()->text().isEmpty()) b.Type(QApplication::clipboard()->text());
                    key(Qt::Key_V, Qt::ControlModifier);
                    break;
                // The box's undo or redo runs first, then the model finds the matching state.
                case 12: key(Qt::Key_Z, Qt::ControlModifier); b.Returned(true); break;
                case 13: key(Qt::Key_Y, Qt::ControlModifier); b.Returned(false); break;
                default:  // a drag within the box, or into the other
                    // Half the drags stay in the same box and half go to the other box.
                    run.drag(b, pick(2) ? b : boxes[&b == &boxes[0] ? 1 : 0], pick);
                    break;
            }
            for (FollowedBox& each : boxes)
                ASSERT_EQ(platform::DocumentText(*each.box().document()), TextOf(each.cells())) << "step " << step;
            if (step % 10 != 9) continue;

            // Saved: the file holds what the box shows, the comment log too,
            // and no exit is held.
            const std::vector<std::string> sections = SectionsOf(boxes[0].cells());
            // With no section start the file box is not saved, and the notice gives the count.
            if (sections.empty()) {
                run.save(true);
                EXPECT_EQ(run.lastNotice(), "This file must hold 1 section, but the text holds 0. Nothing was saved.");
            } else {
                run.save(false);
                std::string expected;
                // The saved file must hold each section quoted on its own CR LF line.
                for (const std::string& s : sections) expected += "\"" + s + "\"\r\n";
                EXPECT_EQ(Shown(run.readFile(list)), Shown(expected)) << "step " << step;
            }
            // The log must be kept without refusal and hold exactly its cells' written bytes, with
            // the marks left out.
            EXPECT_EQ(editor.CommentLogRefusal(), "");
            EXPECT_EQ(Shown(editor.CommentLogText().value_or("(none)")), Shown(WrittenOf(boxes[1].cells())));
            // Stops at the first failing check here, leaving later steps and seeds unplayed.
            if (testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace mv::test
