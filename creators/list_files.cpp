#include "creators/list_files.h"

#include "formats/field_fit.h"
#include "formats/record_line.h"
#include "platform/system/stored_path.h"

namespace mv {

namespace {

std::string_view KindName(ContentListKind kind) {
    switch (kind) {
        case ContentListKind::Equipment: return "equipment";
        case ContentListKind::Skills: return "skill";
        case ContentListKind::Enemies: return "enemy";
        case ContentListKind::Items: break;
    }
    return "item";
}

// A list is used by naming it: a vantor names its lists, and the saved game
// keeps those names. A name that no vantor can hold is refused where it is
// chosen, as the vantor window refuses it.
std::optional<std::string> UnfitListName(std::string_view name) {
    return UnfitBoxNotice(RecordField::VantorListFile, "File name", name);
}

}  // namespace

std::filesystem::path ListFilePath(std::string_view storedPath) {
    if (auto resolved = platform::ResolveStoredPath(storedPath)) return *resolved;
    return {};
}

std::string ReadCurrentList(ContentListKind kind, CurrentListFiles& files, ContentLists& lists,
                            const FileBytesReader& read) {
    std::string& current = files.of(kind);
    if (current.empty()) current = std::string(DefaultListFile(kind));
    std::string& text = lists.of(kind);
    std::string& kept = files.keptOf(kind);
    kept.clear();
    const std::filesystem::path file = ListFilePath(current);
    std::string error;
    HeldFile& held = files.heldOf(kind);
    held.Release();
    if (file.empty()) {
        error = "The path leaves the Morvane folder.";
    } else {
        // The bytes of the last read: of the file as it was read, or as it
        // was read back once made anew.
        std::optional<std::string> lastRead;
        const FileBytesReader marked = [&](const std::filesystem::path& f, std::string* why) {
            lastRead = read ? read(f, why) : ReadFileBytes(f, why);
            return lastRead;
        };
        ListFileLoad load = LoadContentListFile(file, text, marked);
        text = std::move(load.text);
        if (!load.failed) {
            if (lastRead) held.Hold(file, MarkOfBytes(*lastRead));
            return {};
        }
        error = load.error;
        // The file is there but was not read whole: what the list holds is
        // not what the file holds, so no change of the list replaces it.
        if (load.kept) {
            kept = "The " + std::string(KindName(kind)) + " list " + current +
                   " could not be read whole. It is left as it is and will not be written over.\r\n" + error;
            return kept;
        }
    }
    return "The " + std::string(KindName(kind)) + " list " + current +
           " could not be read; the list was left as it was.\r\n" + error;
}

std::string WriteCurrentList(const CurrentListFiles& files, ContentListKind kind, std::string_view text,
                             FileMark* written) {
    if (const std::string& kept = files.keptOf(kind); !kept.empty()) return kept;
    return WriteCurrentList(files.of(kind), text, written);
}

std::string WriteCurrentList(std::string_view storedPath, std::string_view text, FileMark* written) {
    const std::filesystem::path file = ListFilePath(storedPath);
    std::string error = "The path leaves the Morvane folder.";
    if (!file.empty() && WriteContentListFile(file, text, &error, written)) return {};
    return "The list could not be saved to " + std::string(storedPath) + "; the change was not made.\r\n" + error;
}

ChosenList LoadChosenList(std::string_view fullPathText) {
    ChosenList chosen;
    const std::filesystem::path full = platform::FullPathFromText(fullPathText);
    const std::optional<std::string> stored = platform::ToStoredPath(full);
    if (!stored) {
        chosen.notice = "Please don't work with lists outside of the Morvane folder";
        return chosen;
    }
    if (std::optional<std::string> unfit = UnfitListName(*stored)) {
        chosen.notice = std::move(*unfit);
        return chosen;
    }
    std::string error;
    const std::optional<std::string> bytes = ReadFileBytes(full, &error);
    std::optional<std::string> text;
    if (bytes) text = ParseContentListFile(*bytes, &error);
    if (!text) {
        chosen.notice = "There was an error loading a configuration file!\r\n" + error;
        return chosen;
    }
    chosen.text = std::move(*text);
    chosen.storedPath = *stored;
    chosen.mark = MarkOfBytes(*bytes);
    return chosen;
}

std::string SaveListCopy(std::string_view fullPathText, std::string_view text, FileMark* written) {
    const std::filesystem::path full = platform::FullPathFromText(fullPathText);
    if (std::optional<std::string> unfit = UnfitListName(platform::FileNameText(full))) return *unfit;
    std::string error;
    if (WriteContentListFile(full, text, &error, written)) return {};
    return "There was an error saving a configuration file!\r\n" + error;
}

}  // namespace mv
