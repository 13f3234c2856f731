#pragma once
// The file editor's box and the comment log's box under the author's keys,
// drags, Undo and Redo, against a model of their characters made by the
// test's own rule of the view: what a save, a copy and the log must hold.
// Played on the offscreen platform by key events, and in a real X desktop
// with the mouse's drags as well.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

class QPlainTextEdit;

namespace mv {
class LevelMaker;
}

namespace mv::test {

// Bytes as a test's message shows them.
std::string Shown(std::string_view bytes);

// A character of a box as the author's keys leave it: one the view showed
// (a letter or line break of the file, or one of the view's own marks), or
// one typed.
struct Cell {
    QChar c;
    enum Kind : unsigned char { File, Mark, Typed } kind = File;
    std::string breakAs;  // a line break of the file: as the file spells it
    int word = -1;        // a section word inside an item: which, and its letter
    int letter = -1;
};

// The view of a text, made here by its own rule: "StartSection" before each
// item (for the file editor), each line break one "\n", a line cut after
// every 1,000 letters by a zero-width space and a break of the view's own.
std::vector<Cell> ViewOf(const std::vector<std::string>& items, bool sections);
QString TextOf(const std::vector<Cell>& cells);
// What a file must hold of the cells: the view's marks left out, a line
// break of the file as it spelled it, one typed CR LF; `from`: the cell of
// each byte.
std::string WrittenOf(const std::vector<Cell>& cells, std::vector<int>* from = nullptr);

// Where the sections of the cells start, as the written text's places and
// the cells': at every "StartSection" that is not an item's own word as the
// view showed it.
struct SectionStart {
    std::size_t written, cell;
};
std::vector<SectionStart> SectionStarts(const std::vector<Cell>& cells, std::string* written);
std::vector<std::string> SectionsOf(const std::vector<Cell>& cells);

// A box's cells, followed through the author's edits: what an edit puts in
// is typed (but for the letters at its ends that stand as they stood: a
// break typed over the same break changes nothing the author sees); a drag
// within the box is the removal of its letters and their insertion where
// they are dropped; Undo and Redo bring back a state the box was in, with
// its cells.
class FollowedBox {
public:
    FollowedBox(QPlainTextEdit& box, std::vector<Cell> cells);
    const std::vector<Cell>& cells() const { return states_[at_]; }
    QPlainTextEdit& box() { return *box_; }

    // The characters from `from` to `to` replaced by `typed`; at its ends,
    // what the box shows as it stood stays what it was.
    void Replace(qsizetype from, qsizetype to, QString typed);
    // What typing `typed` does where the caret and the selection are now.
    void Type(const QString& typed);
    // What Backspace (`before`) or Delete does where the caret and the
    // selection are now.
    void Erase(bool before);
    // The selection, from `from` to `to`, dragged within the box and
    // dropped at `at` (places before the move), as one step: its letters
    // taken away and those the drag carries (Copied) put in, typed, where
    // they were dropped.
    void Move(qsizetype from, qsizetype to, qsizetype at);
    // After Undo or Redo: the state whose text the box shows now.
    void Returned(bool undo);
    // Selects the text of section `index`, as the author drags over it.
    void SelectSection(std::size_t index);
    // What the clipboard or a drag must hold of the selection: its letters
    // as the author sees them.
    QString Copied() const;

private:
    void Push(std::vector<Cell> next);

    QPlainTextEdit* box_;
    std::vector<std::vector<Cell>> states_;
    std::size_t at_ = 0;
};

// A random number below n.
using Pick = std::function<std::size_t(std::size_t n)>;

// The windows and files a play of the keys uses.
struct BoxesUnderKeys {
    LevelMaker& editor;
    std::function<void(const std::string& stored, const std::string& bytes)> writeFile;
    std::function<std::string(const std::string& stored)> readFile;
    // "Load File" of a file of the program folder into the file editor.
    std::function<void(const std::string& stored)> load;
    // "Save File"; `refused`: the refusal's notice is expected.
    std::function<void(bool refused)> save;
    std::function<std::string()> lastNotice;
    // A drag with the mouse: letters of `from` dragged and dropped in `to`
    // (the same box or the other), each model told what it did. False when
    // no drag could be made there. Empty where the platform cannot drag.
    std::function<bool(FollowedBox& from, FollowedBox& to, const Pick& pick)> drag;
};

// Random keys (and drags, where `run` can drag) in the file editor's box
// and the comment log's box, `steps` of them for each seed: every tenth
// saves, and the file must hold what the box's model holds, the log what
// its model holds; no copy carries a mark of the view, no refusal or exit
// is held by one.
void PlayKeysAcrossTheMarks(const BoxesUnderKeys& run, std::uint32_t firstSeed, std::uint32_t seeds, int steps);

}  // namespace mv::test
