#pragma once
// Reading and writing the content list files for the creators: the read of a
// current file with its recovery, the rewrite after a change, and the Load
// and "Save as..." of a chosen file.
#include <string>
#include <string_view>

#include "creators/content_lists.h"

namespace mv {

// Reads list `kind` from its current file (the default file when the current
// one is empty; it is then stored as current) into `lists`. A missing or
// empty file is made anew from the text held before the read, once. Any other
// failure keeps the held text and the file; the answer is then the notice to
// show, otherwise empty. A file that is there but was not read whole (it
// cannot be read, or it is damaged) is marked kept in `files` with that
// notice until its kind is next read whole. The file read is held in
// `files` with the mark of its bytes. `read` takes the file's bytes (see
// LoadContentListFile).
std::string ReadCurrentList(ContentListKind kind, CurrentListFiles& files, ContentLists& lists,
                            const FileBytesReader& read = {});

// Writes `text` over the current file of `kind` (stored as current: the
// caller puts the default in place first). Empty when written, otherwise the
// notice to show (the file keeps what it held): a kept file is never
// written, and its notice is the answer. `written` gets the mark of the
// bytes written.
std::string WriteCurrentList(const CurrentListFiles& files, ContentListKind kind, std::string_view text,
                             FileMark* written = nullptr);
// Writes `text` over the list file `storedPath`; empty when written,
// otherwise the notice to show (the file keeps what it held).
std::string WriteCurrentList(std::string_view storedPath, std::string_view text, FileMark* written = nullptr);

// A list file chosen in a Load dialog (its full path as record text). A file
// whose stored path a vantor could not name is refused, as in "Save as...".
struct ChosenList {
    std::string notice;      // non-empty: refused or unreadable; nothing changes
    std::string text;        // the list text read
    std::string storedPath;  // the file relative to the program folder ("\...")
    FileMark mark;           // of the bytes read
};
ChosenList LoadChosenList(std::string_view fullPathText);

// Writes a copy of `text` to the file chosen in a "Save as..." dialog. Empty
// when written, otherwise the notice to show (a name a vantor could not hold
// is refused and nothing is written). `written` gets the mark of the bytes
// written.
std::string SaveListCopy(std::string_view fullPathText, std::string_view text, FileMark* written = nullptr);

// The creators, as a question about a list file changed under them names them.
inline constexpr FileHolder kCreatorsHolder{"into the creators", "the creators' list with this change"};

// The program folder followed by a stored path, as a file to open.
std::filesystem::path ListFilePath(std::string_view storedPath);

}  // namespace mv
