/*
 * Reads the enemy list file, first writing it from the held text when it is not there; on any
 * failure the held text stands in its place.
 */
#include "editor/objects/enemy_list_read.h"

#include <system_error>

#include "formats/content_list_file.h"
#include "formats/record_line.h"

namespace mv {

namespace {

bool ReadList(const std::filesystem::path& file, EnemyListFileRead& read) {
    const std::optional<std::string> bytes = ReadFileBytes(file, &read.error);
    if (!bytes) return false;
    const std::optional<std::string> text = ParseContentListFile(*bytes, &read.error);
    if (!text) return false;
    read.text = *text;
    read.held.Hold(file, MarkOfBytes(*bytes));
    return true;
}

}  // namespace

EnemyListFileRead ReadEnemyListFile(const std::filesystem::path& file, const std::string& heldText) {
    EnemyListFileRead read;
    read.text = heldText;
    std::error_code ec;
    // A file that is there is only read, never written over, even when that read fails.
    if (std::filesystem::exists(file, ec)) {
        if (!ReadList(file, read)) {
            read.text = heldText;
            read.failed = true;
        }
        return read;
    }
    if (!WriteContentListFile(file, heldText, &read.error)) {
        read.failed = true;
        return read;
    }
    read.recreated = true;
    // The file just written is read back, so the text and the held mark come from the file as it
    // now stands.
    if (!ReadList(file, read)) {
        read.text = heldText;
        read.failed = true;
    }
    return read;
}

}  // namespace mv
