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
// file spelled it; what the author typed or pasted is taken as typed: a new
// line break is CR LF (also one typed over a break), and a zero-width space
// that came from elsewhere is a letter the files cannot hold. The box's
// edits are followed as they come (followed_text_box.h), so each letter of
// the box is known as the file's or as typed.
//
// The file editor's view shows a file's items with "StartSection" before
// each. The word inside an item is the item's own: it reads back as the
// item's text while its letters are the ones the view showed there, and
// the word typed by the author starts a section.
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace mv {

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
    // there in their place (the part of the stretch that did not change is
    // known as such). What came in was typed, or, `undone`, put back by Undo.
    void Edited(qsizetype at, qsizetype removed, const QString& inserted, bool undone = false);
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
};

}  // namespace mv
