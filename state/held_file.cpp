/*
 * Reads files, and takes marks of them, the same way the program's readers do, then uses those
 * marks to decide whether a window may write over a file it holds. AsTheReadersRead is the one
 * path that both reading and marking go through: it runs a callback on the source file that a
 * settled save serves, and it pairs a tileset file with its picture's folder. ChangedSinceLoaded
 * compares a fresh mark with the stored one. HeldFile and MayWriteOver use that comparison to ask
 * the author before a changed file is written over.
 */
#include "state/held_file.h"

#include "formats/file_steps.h"
#include "formats/folder_lock.h"
#include "formats/record_line.h"
#include "formats/settled_saves.h"
#include "platform/system/stored_path.h"
#include "platform/ui/dialogs.h"
#include "state/tileset_pair.h"

namespace mv {

namespace {

// Only the last three characters of the file name are compared, case-sensitively, and no dot is
// required: both "a.mvt" and "mvt" count as tileset files.
bool IsTilesetFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.size() >= 3 && name.compare(name.size() - 3, 3, "mvt") == 0;
}

// Runs `take` on the file the readers read `file` from, with the folders of
// any save that holds it settled; what `take` answers, or false (with why)
// when nothing could be taken.
template <class Take>
bool AsTheReadersRead(const std::filesystem::path& file, std::string& why, Take take) {
    bool taken = false;
    // Both taken and why are reset on every run, so if the settling runs this more than once, only
    // the last run's result counts.
    const auto read = [&](const SettledFolders& set) {
        taken = false;
        why.clear();
        if (const std::optional<std::filesystem::path> from = set.Source(file, &why)) taken = take(*from);
    };
    // A tileset file is read with its picture's folder, as its readers read the pair.
    const bool one = IsTilesetFile(file) ? ReadTilesetPair(file, read, &why) : ReadAsOneSave({FolderOf(file)}, read);
    // When the settling succeeded, the answer is whatever `take` returned. When it failed without
    // giving a reason, a fixed text is put in `why`.
    if (one) return taken;
    if (why.empty()) why = kSetKeptChangingText;
    return false;
}

}  // namespace

std::optional<std::string> ReadAsTheReadersDo(const std::filesystem::path& file, std::size_t limit,
                                              std::string* error) {
    std::optional<std::string> bytes;
    std::string why;
    // The callback reports success only when the bytes were read within the limit, so a file over
    // the limit fails with the reason the reader gave.
    if (!AsTheReadersRead(file, why, [&](const std::filesystem::path& from) {
            bytes = ReadFileBytesWithin(from, limit, &why);
            return bytes.has_value();
        })) {
        if (error) *error = why;
        return std::nullopt;
    }
    return bytes;
}

std::optional<FileMark> MarkAsTheReadersRead(const std::filesystem::path& file) {
    std::optional<FileMark> mark;
    std::string why;
    // The reason for a failure is thrown away, because callers only need to know whether a mark
    // exists.
    if (!AsTheReadersRead(file, why, [&](const std::filesystem::path& from) {
            mark = MarkOfFileRead(from);
            return mark.has_value();
        }))
        return std::nullopt;
    return mark;
}

bool ChangedSinceLoaded(const std::filesystem::path& file, const FileMark& loaded) {
    const std::optional<FileMark> now = MarkAsTheReadersRead(file);
    // A file that can no longer be marked counts as changed, so a removed or unreadable file also
    // leads to the question.
    return !now || *now != loaded;
}

void HeldFile::Hold(const std::filesystem::path& file, const FileMark& mark) {
    file_ = file;
    mark_ = mark;
}

// The exact path is compared first; SameFileOf is only called when the paths differ.
bool HeldFile::IsHeld(const std::filesystem::path& target) const {
    if (!holds()) return false;
    if (target == file_) return true;
    return SameFileOf(target, file_);
}

bool HeldFile::ChangedOnDisk(const std::filesystem::path& target) const {
    return IsHeld(target) && ChangedSinceLoaded(target, mark_);
}

std::string ChangedFileQuestion(const std::string& fileName, const FileHolder& holder) {
    return "The file \"" + fileName + "\" has changed since it was loaded " + holder.into +
           " or last saved there: it was saved (or removed) from another window or by another program.\r\n\r\n"
           "Do you want to write " +
           holder.what + " over it? No keeps the file as it is now.";
}

bool MayWriteOver(const HeldFile& held, const std::filesystem::path& target, const FileHolder& holder) {
    if (!held.ChangedOnDisk(target)) return true;
    // The default button is No, and only an explicit Yes allows the write; closing the box or any
    // other answer keeps the file.
    return platform::CurrentDialogs().ShowMessageBox(ChangedFileQuestion(platform::FileNameText(target), holder),
                                                     "Morvane", platform::MessageButtons::YesNoDefaultNo,
                                                     platform::MessageIcon::Exclamation) == platform::DialogAnswer::Yes;
}

}  // namespace mv
