#pragma once
// Records built with the program's own separators: splitting, joining and the
// field tables that drive how a record of fixed fields is read and written.
//
// A record of N fields is declared once as a table of FieldDef rows (index,
// name, kind, how to get and set the field, the value a creator writes for an
// empty box). ReadFields, WriteFields and ApplyEmptyDefaults all work from
// that one table, so no reader repeats the index arithmetic.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// Every piece between separators, empty ones included ("a::b" gives a, "", b).
// The empty text gives one empty piece.
std::vector<std::string_view> SplitAll(std::string_view text, char separator);

// The non-empty pieces only, as every list reader takes them.
std::vector<std::string_view> SplitSkippingEmpty(std::string_view text, char separator);
// Hands each non-empty piece to `visit`, in order, as SplitSkippingEmpty
// would list them, without building the list first; stops when `visit`
// answers false.
template <class Visit>
void VisitNonEmptyPieces(std::string_view text, char separator, Visit visit) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start && !visit(text.substr(start, end - start))) return;
        start = end + 1;
    }
}

// Piece `index` of the text split at the separator, or the empty text when
// the text holds fewer pieces.
std::string_view PieceAt(std::string_view text, char separator, std::size_t index);

// The length of the text's first piece (up to the first of the `stops`
// bytes, or the whole text) when `other` starts with that piece, else npos.
// It compares byte by byte and stops at the first difference, so pieces
// that differ are mostly told apart by their first byte.
std::size_t FirstPieceStarts(std::string_view text, std::string_view stops, std::string_view other);

// Pieces joined with the separator between them.
std::string JoinFields(const std::vector<std::string>& fields, char separator);

// A list written the program's way: the separator before every element.
std::string JoinWithLeading(const std::vector<std::string>& elements, char separator);

// What a field holds, for the editors and for anyone listing a record.
enum class FieldKind {
    Text,    // free text as typed
    Number,  // text as typed, read as a number by the game (lenient)
    Flag,    // "1" or "0"
    Word,    // one word of a fixed vocabulary, compared exactly
    Path,    // a path relative to the program folder
    List,    // a nested list with its own separators
};

template <class Record>
struct FieldDef {
    std::size_t index;
    const char* name;
    FieldKind kind;
    std::string (*get)(const Record&);
    void (*set)(Record&, std::string_view);
    // What the creator writes when its box is left empty; nullptr: the field
    // is written as it stands, empty or not.
    const char* whenEmpty = nullptr;
};

template <class T>
struct TextMemberOwner;
template <class R>
struct TextMemberOwner<std::string R::*> {
    using type = R;
};

// A row for a field kept as plain text in the member M (&Record::member).
template <auto M, class Record = typename TextMemberOwner<decltype(M)>::type>
constexpr FieldDef<Record> TextField(std::size_t index, const char* name, FieldKind kind,
                                     const char* whenEmpty = nullptr) {
    return FieldDef<Record>{
        index, name, kind,
        [](const Record& r) { return std::string(r.*M); },
        [](Record& r, std::string_view t) { r.*M = std::string(t); },
        whenEmpty};
}

// Reads the record's fields from `text` split at `separator`. A missing field
// reads as the empty text; fields beyond the table are ignored.
template <class Record>
void ReadFields(std::string_view text, char separator, std::span<const FieldDef<Record>> table, Record& record) {
    const std::vector<std::string_view> pieces = SplitAll(text, separator);
    for (const FieldDef<Record>& def : table)
        def.set(record, def.index < pieces.size() ? pieces[def.index] : std::string_view{});
}

// A record read from `text` by its table.
template <class Record>
Record ReadRecord(std::string_view text, char separator, std::span<const FieldDef<Record>> table) {
    Record record;
    ReadFields<Record>(text, separator, table, record);
    return record;
}

// The record's fields joined by `separator`, one per table row.
template <class Record>
std::string WriteFields(const Record& record, char separator, std::span<const FieldDef<Record>> table) {
    std::vector<std::string> fields(table.size());
    for (const FieldDef<Record>& def : table)
        if (def.index < fields.size()) fields[def.index] = def.get(record);
    return JoinFields(fields, separator);
}

// Puts each row's creator default into the fields that are empty.
template <class Record>
void ApplyEmptyDefaults(std::span<const FieldDef<Record>> table, Record& record) {
    for (const FieldDef<Record>& def : table)
        if (def.whenEmpty != nullptr && def.get(record).empty()) def.set(record, def.whenEmpty);
}

// A list of records written with a leading separator before each record:
// every non-empty piece read by `parse`, and back by `build`.
template <class Element, class Parse>
std::vector<Element> ParseLeadingList(std::string_view text, char separator, Parse parse) {
    std::vector<Element> out;
    for (std::string_view piece : SplitSkippingEmpty(text, separator)) out.push_back(parse(piece));
    return out;
}

template <class Element, class Build>
std::string BuildLeadingList(const std::vector<Element>& elements, char separator, Build build) {
    std::string out;
    for (const Element& e : elements) {
        out += separator;
        out += build(e);
    }
    return out;
}

// The same with Element::Parse and Element::Build.
template <class Element>
std::vector<Element> ParseLeadingList(std::string_view text, char separator) {
    return ParseLeadingList<Element>(text, separator, [](std::string_view piece) { return Element::Parse(piece); });
}

template <class Element>
std::string BuildLeadingList(const std::vector<Element>& elements, char separator) {
    return BuildLeadingList(elements, separator, [](const Element& e) { return e.Build(); });
}

}  // namespace mv
