/*
 * Works out the Shop editor's proposed prices from equipment and skill records, checks a picked
 * article with its typed price and comment, and turns a stored article into its list line. Records
 * are cut with PieceAt on '/', ':' and '|', and fields are read with NumberOf. Every proposal
 * passes through Proposal, which raises a negative sum to 0 before formatting it.
 */
#include "editor/events/shop_rules.h"

#include <algorithm>

#include "editor/events/event_text_checks.h"
#include "formats/field_rules.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

std::string Proposal(double price) { return FormatZero(std::max(0.0, KeptInRange(price))); }

// Kinds come in pairs of equal weight: 0 and 1 add ten per point, 2 and 3 take ten away, 4 and 5
// add five, 6 and 7 take five away, and any other kind adds nothing.
double BonusTerm(std::string_view kind, double amount) {
    if (kind == "0" || kind == "1") return 10 * amount;
    if (kind == "2" || kind == "3") return -10 * amount;
    if (kind == "4" || kind == "5") return 5 * amount;
    if (kind == "6" || kind == "7") return -5 * amount;
    return 0;
}

}  // namespace

std::string ProposedEquipmentPrice(std::string_view equipRecord) {
    const auto head = PieceAt(equipRecord, '/', 0);
    // The base is 100 per third ':' field of the part before '/', plus 5 per fourth field; for a
    // head "a:b:3:4" that is 300 + 20 = 320.
    double price = 100 * NumberOf(PieceAt(head, ':', 2)) + 5 * NumberOf(PieceAt(head, ':', 3));
    const auto bonuses = PieceAt(equipRecord, '/', 1);
    std::size_t start = 0;
    // The test uses <= so the piece after the last '|' is still visited, or the whole text when it
    // has no '|'; start = size + 1 ends the loop.
    while (start <= bonuses.size()) {
        auto end = bonuses.find('|', start);
        if (end == std::string_view::npos) end = bonuses.size();
        const auto bonus = bonuses.substr(start, end - start);
        // Empty pieces, such as those from "||" or an empty bonus part, are skipped. A bonus
        // "x:2:3" takes 30 away.
        if (!bonus.empty()) price += BonusTerm(PieceAt(bonus, ':', 1), NumberOf(PieceAt(bonus, ':', 2)));
        start = end + 1;
    }
    return Proposal(price);
}

std::string ProposedSkillPrice(std::string_view skillRecord) {
    // For "s:2:4:Dam:3": 50*4 - 10*2 = 180, then Dam adds 100*3 = 300, giving 480.
    double price = 50 * NumberOf(PieceAt(skillRecord, ':', 2)) - 10 * NumberOf(PieceAt(skillRecord, ':', 1));
    const auto kind = PieceAt(skillRecord, ':', 3);
    const double amount = NumberOf(PieceAt(skillRecord, ':', 4));
    if (kind == "Dam") price += 100 * amount;
    if (kind == "HP") price += 75 * amount;
    if (kind == "MP") price += 150 * amount;
    return Proposal(price);
}

bool IsAcceptablePrice(std::string_view typedPrice) {
    return IsAcceptedNumberText(typedPrice) && NumberOf(typedPrice) >= 0;
}

std::optional<std::string> CheckArticle(std::string_view picked, std::string_view typedPrice,
                                        std::string_view comment) {
    // A missing pick, a non-numeric price and a comment that CheckEventText reports all share one
    // notice. A negative number passes this test and gets its own notice at the end.
    if (picked.empty() || !IsAcceptedNumberText(typedPrice) || CheckEventText(comment, EventTextPlace::ShopText)) {
        return std::string(kArticleRefusedText);
    }
    // The picked record goes whole into the article: a separator of the shop
    // or of the action in it would cut the article or split the shop.
    // (The picked text is the record, "@" and the kind: an "@" in the record
    // itself must be seen, so it is cut at the last one.)
    const std::size_t at = picked.rfind('@');
    // With no '@', at is npos, so the whole text becomes the record and the kind is left empty.
    const ShopArticle article{ArticleRecord{std::string(picked.substr(0, at)),
                                            at == std::string_view::npos ? "" : std::string(picked.substr(at + 1))},
                              {},
                              {}};
    // The built content record must hold only characters that the shop article name field allows.
    if (FirstUnfitCharacter(RecordField::ShopArticleName, article.ContentRecord()))
        return std::string(kArticleRefusedText);
    // This check comes last, so an article that is refused for any other reason shows
    // kArticleRefusedText instead of the price notice.
    if (!IsAcceptablePrice(typedPrice)) return std::string(kNegativePriceText);
    return std::nullopt;
}

std::optional<std::string> ArticleDisplayLine(const ShopArticle& article) {
    const std::string record = article.ContentRecord();
    const std::string price = " $(" + article.price + ")";
    // For kind 1, the head "a:b:..." with price 12 gives "b-a $(12)".
    if (article.article.kind == "1") {
        const auto head = PieceAt(record, '/', 0);
        return std::string(PieceAt(head, ':', 1)) + "-" + std::string(PieceAt(head, ':', 0)) + price;
    }
    if (article.article.kind == "2") {
        // Kind 2 shows the first and fourth ':' fields of the record.
        return std::string(PieceAt(record, ':', 0)) + "-" + std::string(PieceAt(record, ':', 3)) + price;
    }
    // Kind 3 shows the text up to the first '\xD6' separator.
    if (article.article.kind == "3") return std::string(PieceAt(record, '\xD6', 0)) + price;
    return std::nullopt;
}

}  // namespace mv
