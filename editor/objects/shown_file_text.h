#pragma once
// A file's text in a text box, and back: the file editor's view, and the
// level editor's comment log. The box shows every
// line break of an item as one break, whether the file spells it CR LF, LF
// or CR, and cuts a line longer than a block into blocks by breaks of its
// own: a zero-width space before a line break (a text box lays out a long
// line whole on every change, and a map's tile item is one line of
// megabytes). Read back, what the author left as it was is spelled as the
// file spelled it and the box's own breaks are taken out, also where the
// author edited around them; what the author typed or pasted is taken as
// typed: a new line break is CR LF (also one typed over a break, which the
// box's edits tell, FollowEdits), and a zero-width space is a letter the
// files cannot hold, never one of the box's breaks.
//
// The file editor's view shows a file's items with "StartSection" before
// each. Where an item holds the word itself, the view shows it with a word
// joiner (U+2060, which no file text holds) after its "Start", so that the
// word inside an item is no section's start and reads back as the item's
// own text; the word typed by the author starts a section.
#include <string>
#include <string_view>
#include <vector>

#include <QString>

class QObject;
class QTextDocument;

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
    // Windows-1252 (platform::TypedTexts), which refuses a typed zero-width
    // space. The box's edits since it was shown are told through Edited
    // (a box never edited is the file's as it was).
    QString Written(const QString& boxText) const;
    // The box's text changed, as its document tells: `at` the place,
    // `removed` the characters taken away there, `length` the text's length
    // now; what came in at `at` was typed.
    void Edited(qsizetype at, qsizetype removed, qsizetype length);
    // The sections of the file editor's box read back: its Written text cut
    // at every "StartSection" (the text before the first one dropped), each
    // section with the word inside it as the item's own.
    std::vector<QString> Sections(const QString& boxText) const;

private:
    // What a character of the shown text stands for, where it is not itself.
    enum class Mark : unsigned char { None, CrLf, Lf, Cr, BlockMark, BlockBreak };

    // Shows `text`, with a word joiner before each of its bytes at `joins`
    // (in order).
    void Show(std::string_view text, const std::vector<std::size_t>& joins);
    void ShowLines(std::string_view text, const std::vector<std::size_t>& joins);
    void Push(QChar c, Mark mark);

    QString shown_;
    std::vector<Mark> marks_;  // one for each character of shown_
    // The box's text as runs of characters, in order: each either the
    // characters of shown_ from `origin` on, or typed since it was shown
    // (`origin` -1). A few runs an edit, whatever the text's length.
    struct Run {
        qsizetype length;
        qsizetype origin;
    };
    std::vector<Run> runs_;
    qsizetype length_ = 0;  // the box's text's length: the runs' lengths added
    bool followed_ = true;  // the runs follow the box's edits
};

// Tells `shown` of every edit of the box's `document` (for as long as
// `context` lives), whichever text `shown` is at the time: a box's text set
// anew is shown by a new ShownFileText given to `shown` after it is set.
void FollowEdits(QTextDocument& document, QObject& context, ShownFileText& shown);

}  // namespace mv
