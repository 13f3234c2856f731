#pragma once
// The file editor's view text in its box, and back. The box shows every
// line break of an item as one break, whether the file spells it CR LF, LF
// or CR, and cuts a line longer than a block into blocks by breaks of its
// own: a zero-width space before a line break (a text box lays out a long
// line whole on every change, and a map's tile item is one line of
// megabytes). Read back, what the author left as it was is spelled as the
// file spelled it and the box's own breaks are taken out, also where the
// author edited around them; what the author typed or pasted is taken as
// typed: a new line break is CR LF, and a zero-width space is a letter the
// files cannot hold, never one of the box's breaks.
#include <string_view>
#include <vector>

#include <QString>

namespace mv {

class ShownFileText {
public:
    ShownFileText() = default;
    // The view text (Windows-1252 bytes) as the box shows it.
    explicit ShownFileText(std::string_view view);

    const QString& shown() const { return shown_; }

    // The box's text (each line break "\n", as platform::DocumentText gives
    // it) with every line break spelled as the file will hold it and the
    // box's own breaks taken out; its letters are still to be spelled in
    // Windows-1252 (platform::TypedTexts), which refuses a typed zero-width
    // space.
    QString Written(const QString& boxText) const;

private:
    // What a character of the shown text stands for, where it is not itself.
    enum class Mark : unsigned char { None, CrLf, Lf, Cr, BlockMark, BlockBreak };

    void Push(QChar c, Mark mark);

    QString shown_;
    std::vector<Mark> marks_;  // one for each character of shown_
};

}  // namespace mv
