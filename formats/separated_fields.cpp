/*
 * Splits and joins separator-delimited text; the pieces are string_views into the caller's text,
 * so each lives only as long as that text.
 */
#include "formats/separated_fields.h"

namespace mv {

std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        // The last piece runs to the end, so "a:" gives a and an empty piece, and n separators
        // always give n+1 pieces.
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string_view> SplitSkippingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // The lambda always answers true, so every non-empty piece is kept.
    VisitNonEmptyPieces(text, separator, [&](std::string_view piece) {
        pieces.push_back(piece);
        return true;
    });
    return pieces;
}

std::string_view PieceAt(std::string_view text, char separator, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t at = text.find(separator, start);
        // Runs out of separators before reaching `index`: PieceAt("a:b", ':', 2) finds one
        // separator, then none, and gives the empty text.
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    const std::size_t end = text.find(separator, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::size_t FirstPieceStarts(std::string_view text, std::string_view stops, std::string_view other) {
    const auto isStop = [stops](char c) {
        for (char s : stops)
            if (c == s) return true;
        return false;
    };
    for (std::size_t i = 0;; ++i) {
        // A stop or the end of the text ends the piece only after every earlier byte matched
        // `other`, so "ab;x" with stops ";" against "abc" gives 2.
        if (i == text.size() || isStop(text[i])) return i;
        if (i == other.size() || other[i] != text[i]) return std::string_view::npos;
    }
}

std::string JoinFields(const std::vector<std::string>& fields, char separator) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += separator;
        out += fields[i];
    }
    return out;
}

std::string JoinWithLeading(const std::vector<std::string>& elements, char separator) {
    std::string out;
    for (const std::string& e : elements) {
        // Unlike JoinFields, the separator comes before the first element too, so {"a","b"} gives
        // ":a:b" and an empty list gives the empty text.
        out += separator;
        out += e;
    }
    return out;
}

}  // namespace mv
