#include "editor/objects/file_editor.h"

#include <string_view>

#include "formats/field_fit.h"
#include "formats/record_line.h"
#include "formats/tileset_file.h"
#include "formats/vantor_file.h"

namespace mv {

namespace {

// What the view shows of an item: as the record reader reads it. An item
// beyond the kind's count that holds a double quote is never read, and reads
// only in part: it is shown as it stands (its quotes included), and the save
// writes such a section as it stands.
std::string ShownItem(const WrittenItem& w, bool beyondTheCount) {
    if (beyondTheCount && w.quoteInside) return std::string(w.written);
    return w.item.AsText();
}

std::string SectionsText(std::size_t n) { return std::to_string(n) + (n == 1 ? " section" : " sections"); }

std::string WrongSectionCount(std::size_t wanted, std::size_t held) {
    return "This file must hold " + SectionsText(wanted) + ", but the text holds " + std::to_string(held) +
           ". Nothing was saved.";
}

std::string LastThreeLetters(const std::string& fileName) {
    return fileName.size() < 3 ? std::string() : fileName.substr(fileName.size() - 3);
}

// A section holding a double quote is written as it stands: it must read
// back as the one item on its line, not run into the next or split in two.
bool ReadsBackAsOneItem(std::string_view line) { return ItemsEnd(line, 1) == line.size(); }

}  // namespace

std::optional<std::size_t> FileEditorItemCount(const std::string& fileName) {
    const std::string end = LastThreeLetters(fileName);
    if (end == "mvm" || end == "mvs") return 17;
    if (end == "mvt" || end == "mve" || end == "mvc" || end == "mvl" || end == "mvv") return 1;
    return std::nullopt;
}

FileEditorLimits FileEditorLimitsOf(const std::string& fileName, bool commentLog) {
    FileEditorLimits limits;
    // The comment log is read only while it holds nothing but its one item.
    if (commentLog) limits.mostItems = 1;
    const std::string end = LastThreeLetters(fileName);
    if (end == "mvv") limits.itemBytes = kVantorFileMaxBytes;
    if (end == "mvt") limits.itemBytes = kTilesetFileMaxBytes;
    return limits;
}

FileEditorLoad LoadForEditing(const std::filesystem::path& file, std::size_t count) {
    FileEditorLoad load;
    const std::optional<std::string> bytes = ReadAsTheReadersDo(file, kLargestEditedFile, &load.error);
    if (!bytes) return load;
    load.mark = MarkOfBytes(*bytes);
    const std::vector<WrittenItem> items = ParseAllWrittenItems(*bytes);
    load.items.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) load.items.push_back(ShownItem(items[i], i >= count));
    if (items.size() < count) {
        load.error = std::string(kInputPastEndOfFile) + " (item " + std::to_string(items.size() + 1) + " of " +
                     std::to_string(count) + ")";
        return load;
    }
    // An item the kind reads holding a double quote was read only up to it:
    // not whole.
    if (CheckRecordLine(*bytes, count).quoteInsideItem) {
        load.error = kQuoteInsideItemText;
        return load;
    }
    load.ok = true;
    return load;
}

std::vector<std::string> FileEditorSaveQuestions(const std::string& fileName, bool changedSinceLoaded,
                                                 bool dropsUnsavedLog) {
    std::vector<std::string> questions;
    if (changedSinceLoaded) questions.push_back(ChangedFileQuestion(fileName, kFileEditorHolder));
    if (dropsUnsavedLog)
        questions.push_back("The comment log box holds notes that are not saved. Saving this file puts the file "
                            "editor's text in the comment log box in their place, and those notes are lost.\r\n\r\n"
                            "Do you want to save this file anyway?");
    return questions;
}

FileEditorSave SaveEdited(const std::filesystem::path& file, bool loadedWhole, std::size_t count,
                          const FileEditorLimits& limits, const std::vector<std::string>& sections,
                          const std::function<bool()>& mayWrite) {
    FileEditorSave save;
    const auto refuse = [&save](std::string notice) {
        save.refused = true;
        save.error = std::move(notice);
        return save;
    };
    if (!loadedWhole) return refuse("There is no whole file loaded to save! Load a file first.");
    // The file gets as many items as the view has sections, unless that
    // leaves it short of the items its kind reads or beyond those it may hold.
    if (sections.size() < count) return refuse(WrongSectionCount(count, sections.size()));
    if (sections.size() > limits.mostItems) return refuse(WrongSectionCount(limits.mostItems, sections.size()));
    // Each section the kind reads is written as one quoted item: a double
    // quote in one would end the item early and shift every item after it.
    for (std::size_t i = 0; i < count; ++i)
        if (std::optional<std::string> notice = UnfitBoxNotice(RecordField::TextItem, kFileEditorBox, sections[i]))
            return refuse(*notice);
    std::string bytes;
    std::size_t readBytes = 0;  // the bytes of the items the kind reads
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::string& s = sections[i];
        if (s.find('"') == std::string::npos) {
            bytes += '"';
            bytes += s;
            bytes += "\"\r\n";
        } else {
            const std::size_t start = bytes.size();
            bytes += s;
            bytes += "\r\n";
            if (!ReadsBackAsOneItem(std::string_view(bytes).substr(start)))
                return refuse("Section " + std::to_string(i + 1) +
                              " holds a double quote, so it is written as it stands, and so it would not read "
                              "back as one item. Nothing was saved.");
        }
        if (i + 1 == count) readBytes = bytes.size();
        if (bytes.size() > kLargestEditedFile)
            return refuse("The file would be larger than the file editor opens. Nothing was saved.");
    }
    if (readBytes > limits.itemBytes)
        return refuse("The first " + (count == 1 ? std::string("section") : SectionsText(count)) + " would take " +
                      std::to_string(readBytes) + " bytes of the file, more than the " +
                      std::to_string(limits.itemBytes) + " its readers take. Nothing was saved.");
    if (mayWrite && !mayWrite()) {
        save.held = true;
        return save;
    }
    save.ok = WriteFileBytes(file, bytes, &save.error);
    if (save.ok) save.written = MarkOfBytes(bytes);
    return save;
}

}  // namespace mv
