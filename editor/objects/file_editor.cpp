#include "editor/objects/file_editor.h"

#include <vector>

#include "formats/field_fit.h"
#include "formats/record_line.h"

namespace mv {

namespace {

std::vector<std::string> Sections(const std::string& view) {
    std::vector<std::string> pieces;
    const std::string mark = kSectionMark;
    std::size_t at = view.find(mark);
    while (at != std::string::npos) {
        const std::size_t start = at + mark.size();
        const std::size_t next = view.find(mark, start);
        pieces.push_back(view.substr(start, next == std::string::npos ? std::string::npos : next - start));
        at = next;
    }
    return pieces;
}

// What the view shows of an item. An item beyond the kind's count that holds
// a double quote is never read, so it is shown as it stands (without its
// outer quotes) and the save, which quotes every section, writes it back as
// it was.
std::string ShownItem(const WrittenItem& w, bool beyondTheCount) {
    if (!beyondTheCount || !w.quoteInside) return w.item.AsText();
    std::string_view text = w.written;
    if (w.item.kind == RecordItem::Kind::Text) {
        text.remove_prefix(1);
        if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    }
    return std::string(text);
}

}  // namespace

std::optional<std::size_t> FileEditorItemCount(const std::string& fileName) {
    if (fileName.size() < 3) return std::nullopt;
    const std::string end = fileName.substr(fileName.size() - 3);
    if (end == "mvm" || end == "mvs") return 17;
    if (end == "mvt" || end == "mve" || end == "mvc" || end == "mvl" || end == "mvv") return 1;
    return std::nullopt;
}

FileEditorLoad LoadForEditing(const std::filesystem::path& file, std::size_t count) {
    FileEditorLoad load;
    const std::optional<std::string> bytes = ReadFileBytesWithin(file, kLargestEditedFile, &load.error);
    if (!bytes) return load;
    // Every item the file holds is shown, those beyond its kind's count too:
    // what the view does not hold, the save would not write back.
    const std::vector<WrittenItem> items = ParseAllWrittenItems(*bytes);
    for (std::size_t i = 0; i < items.size(); ++i) load.view += kSectionMark + ShownItem(items[i], i >= count);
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

std::size_t SectionCount(const std::string& view) { return Sections(view).size(); }

FileEditorSave SaveEdited(const std::filesystem::path& file, bool loadedWhole, std::size_t count,
                          const std::string& view) {
    FileEditorSave save;
    if (!loadedWhole) {
        save.refused = true;
        save.error = "There is no whole file loaded to save! Load a file first.";
        return save;
    }
    // The file gets as many items as the view has sections, unless that
    // leaves it short of the items its kind reads.
    const std::vector<std::string> sections = Sections(view);
    if (sections.size() < count) {
        save.refused = true;
        save.error = "This file must hold " + std::to_string(count) + (count == 1 ? " section" : " sections") +
                     ", but the text holds " + std::to_string(sections.size()) + ". Nothing was saved.";
        return save;
    }
    // Each section is written as one quoted item: a double quote in one the
    // kind reads would end the item early and shift every item after it.
    // Sections after those are never read and are written as they stand.
    for (std::size_t i = 0; i < count; ++i)
        if (std::optional<std::string> notice = UnfitBoxNotice(RecordField::TextItem, kFileEditorBox, sections[i])) {
            save.refused = true;
            save.error = *notice;
            return save;
        }
    std::string bytes;
    for (const std::string& s : sections) bytes += "\"" + s + "\"\r\n";
    save.ok = WriteFileBytes(file, bytes, &save.error);
    return save;
}

}  // namespace mv
