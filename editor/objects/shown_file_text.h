#pragma once
// A file's text in a text box, and back: the file editor's view, and the
// level editor's comment log. The box shows every line break of an item as
// one break, whether the file spells it CR LF, LF or CR, and cuts a line
// longer than a block into blocks by breaks of its own: a zero-width space
// before a line break (a text box lays out a long line whole on every
// change, and a map's tile item is one line of megabytes).
//
// The box's own breaks are the view's, never the author's: read back, they
// are taken out wherever the author's edits left them (a letter typed
// between the space and its break, the space deleted alone, the two put
// back by Undo), and what the box copies to the clipboard carries none of
// them. What the author left as it was, or Undo put back, is spelled as the
// file spelled it; what the author typed, pasted or dropped is taken as
// typed: a new line break is CR LF (also one typed over a break), and a
// zero-width space that came from elsewhere is a letter the files cannot
// hold. The box's edits are followed as they come (followed_text_box.h), so
// each letter of the box is known as the file's or as typed: an edit
// changes only the letters that changed, however large the stretch its
// document tells (a drop that moves letters within the box is their removal
// and their insertion where they were dropped), and Undo and Redo bring
// back the letters of the state they return to, each as it was.
//
// The file editor's view shows a file's items with "StartSection" before
// each. The word inside an item is the item's own: it reads back as the
// item's text while its letters are the ones the view showed there, and
// the word typed by the author starts a section.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace mv {

// The undo steps the box's document counts before and after a change: fewer
// after is an Undo; more is a new edit or a Redo (told apart by what the
// change brings back); as many is a new edit joined to the last step.
struct UndoSteps {
    int before = 0;
    int after = 1;
};

// A drop that moved letters of the box within it: the characters from `from`
// to `to`, dropped at `at` (places in the box before the move).
struct MovedLetters {
    qsizetype from, to, at;
};

class ShownFileText {
public:
    ShownFileText() = default;
    // A text (Windows-1252 bytes) as the box shows it.
    explicit ShownFileText(std::string_view text);
    // The file editor's view of the items (Windows-1252 bytes each).
    static ShownFileText OfSections(const std::vector<std::string>& items);

    const QString& shown() const { return shown_; }

    // The box's text (each line break "\n", as platform::DocumentText gives
    // it) with every line break spelled as the file will hold it and the
    // box's own breaks taken out; its letters are still to be spelled in
    // Windows-1252 (platform::TypedTexts), which refuses a zero-width space
    // the author pasted from elsewhere. The box's edits since it was shown
    // are told through Edited (a box never edited is the file's as it was).
    QString Written(const QString& boxText) const;
    // The box's text changed, as its document tells: `at` the place,
    // `removed` the characters taken away there, `inserted` what stands
    // there in their place, `steps` its undo steps, `moved` where a drop
    // moved letters from. A new edit (the part of the stretch that did not
    // change known as such) brings typed letters; Undo and Redo bring back
    // the letters of the state they return to.
    void Edited(qsizetype at, qsizetype removed, const QString& inserted, UndoSteps steps = {},
                std::optional<MovedLetters> moved = std::nullopt);
    // The length of the box's text as its edits have told it.
    qsizetype length() const { return length_; }
    // The sections of the file editor's box read back: its Written text cut
    // at every "StartSection" that is no item's own word (the text before
    // the first one dropped).
    std::vector<QString> Sections(const QString& boxText) const;
    // The letters of the box's text from `from` to `to` as the author sees
    // them, for the clipboard: without the box's own breaks, each line
    // break "\n".
    QString Copied(const QString& boxText, qsizetype from, qsizetype to) const;

private:
    // What a character of the shown text stands for, where it is not just
    // itself: a line break of the file, a part of one of the box's own
    // breaks, the first letter of a section word inside an item.
    enum class Mark : unsigned char { None, CrLf, Lf, Cr, BlockMark, BlockBreak, InnerWord };
    enum class Spelling { File, Clipboard };

    // Shows `text`, the letters at `innerWords` (in order) being the first
    // of a section word inside an item.
    void Show(std::string_view text, const std::vector<std::size_t>& innerWords);
    void ShowLines(std::string_view text, const std::vector<std::size_t>& innerWords);
    void Push(QChar c, Mark mark);

    // For every letter of the box's text, the letter of shown_ it is, or -1
    // for one typed.
    std::vector<qsizetype> OriginsOf(const QString& box) const;
    // The box's text from `at`, `count` characters, as the runs tell it.
    QString TextOf(qsizetype at, qsizetype count) const;
    // Where a letter that starts a section word inside an item went: its
    // place in the written text and in the box.
    struct WordAt {
        qsizetype written, box;
    };
    // The box's text from `from` to `to` spelled for a file or the
    // clipboard; with `innerWords`, where the first letters of the items'
    // own section words went.
    QString Render(const QString& box, const std::vector<qsizetype>& origin, qsizetype from, qsizetype to,
                   Spelling spelling, std::vector<WordAt>* innerWords) const;
    // Whether the letters of the box from `at` (the first letter of an
    // item's own section word) still stand as the view showed the word.
    bool IsInnerWord(const QString& box, const std::vector<qsizetype>& origin, qsizetype at) const;

    QString shown_;
    std::vector<Mark> marks_;  // one for each character of shown_
    // The box's text as runs of characters, in order: each either the
    // characters of shown_ from `origin` on, or those of `text`, typed since
    // it was shown (kTypedRun) or put back by Undo (kPutBackRun). A few runs
    // an edit, whatever the text's length.
    static constexpr qsizetype kTypedRun = -1;
    static constexpr qsizetype kPutBackRun = -2;
    struct Run {
        qsizetype length;
        qsizetype origin;
        QString text;
    };
    std::vector<Run> runs_;
    qsizetype length_ = 0;  // the box's text's length: the runs' lengths added
    bool followed_ = true;  // the runs follow the box's edits

    // One change of the runs: from `at`, `removed` replaced by `inserted`;
    // `steps` is the document's count of undo steps once it was made.
    struct Change {
        qsizetype at;
        std::vector<Run> removed, inserted;
        int steps;
    };
    std::vector<Change> done_;    // the changes Undo takes back, the last first
    std::vector<Change> undone_;  // the changes Redo makes again, the last first

    // The characters of a run from `from` to `to`, as a run.
    static Run Part(const Run& r, qsizetype from, qsizetype to);
    // The runs from `at`, `count` characters.
    std::vector<Run> RunsOf(qsizetype at, qsizetype count) const;
    // Replaces the characters from `at`, `count` of them, by `with`.
    void Replace(qsizetype at, qsizetype count, const std::vector<Run>& with);
    // Makes a change, or takes it back.
    void Make(const Change& c) { Replace(c.at, LengthOf(c.removed), c.inserted); }
    void TakeBack(const Change& c) { Replace(c.at, LengthOf(c.inserted), c.removed); }
    static qsizetype LengthOf(const std::vector<Run>& runs);
    // Whether the runs now hold what the document told: `inserted` from
    // `at`, and `length` characters in all.
    bool Holds(qsizetype at, const QString& inserted, qsizetype length) const;
    // Makes the changes of `make` where they add up to what the document
    // told; otherwise the runs stay as they were, and false.
    bool MadeAsTold(qsizetype at, const QString& inserted, qsizetype length, const std::function<void()>& make);
    // The ways a told change is followed; false where the change does not
    // add up to what the document told (nothing is then changed).
    bool FollowUndo(qsizetype at, const QString& inserted, qsizetype length, int steps);
    bool FollowRedo(qsizetype at, const QString& inserted, qsizetype length, int steps);
    bool FollowMove(qsizetype at, const QString& inserted, qsizetype length, int steps, const MovedLetters& moved);
    // A new edit: the letters that differ taken away and typed (`origin`
    // kTypedRun), or put back (kPutBackRun: Undo that no change followed).
    void FollowTyped(qsizetype at, qsizetype taken, const QString& inserted, int steps, qsizetype origin);
};

}  // namespace mv
