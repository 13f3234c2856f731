#pragma once
// Field-table rows for the event language's nested fields, beside the plain
// text rows of separated_fields.h: a field that is one nested record, and a
// field that is a list of records each written behind a prefix (readers skip
// empty pieces). The element type gives Parse(std::string_view) and Build().
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/separated_fields.h"

namespace mv {

template <class T>
struct MemberOwner;
template <class R, class T>
struct MemberOwner<T R::*> {
    using record = R;
    using type = T;
};

// A row for a member holding one nested record.
template <auto M, class Record = typename MemberOwner<decltype(M)>::record>
constexpr FieldDef<Record> NestedRecordField(std::size_t index, const char* name, FieldKind kind) {
    using Value = typename MemberOwner<decltype(M)>::type;
    return FieldDef<Record>{
        index, name, kind,
        [](const Record& r) { return (r.*M).Build(); },
        [](Record& r, std::string_view t) { r.*M = Value::Parse(t); }};
}

// A row for a member holding a list, each element written behind `Prefix`.
template <auto M, char Prefix, class Record = typename MemberOwner<decltype(M)>::record>
constexpr FieldDef<Record> PrefixedListField(std::size_t index, const char* name) {
    using Element = typename MemberOwner<decltype(M)>::type::value_type;
    return FieldDef<Record>{
        index, name, FieldKind::List,
        [](const Record& r) {
            return BuildLeadingList(r.*M, Prefix, [](const Element& e) { return e.Build(); });
        },
        [](Record& r, std::string_view t) {
            r.*M = ParseLeadingList<Element>(t, Prefix, [](std::string_view p) { return Element::Parse(p); });
        }};
}

// A record kind: its separator and its table of fields.
template <class Record>
struct FieldLayout {
    char separator;
    std::span<const FieldDef<Record>> fields;

    Record Parse(std::string_view text) const {
        Record record;
        ReadFields<Record>(text, separator, fields, record);
        return record;
    }
    std::string Build(const Record& record) const { return WriteFields<Record>(record, separator, fields); }
};

// The text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

}  // namespace mv
