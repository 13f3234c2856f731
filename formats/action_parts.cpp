/*
 * Reads and writes the small records inside actions. A shop article is parsed and built through
 * two field layouts: the article is nested as its first "~" field, and its record and kind are
 * split at "@". Object steps keep their text and split name from argument at brackets only when
 * asked. Prompt answers split their text from their events at " (".
 */
#include "formats/action_parts.h"

#include "formats/article_entry.h"
#include "formats/event_field_rows.h"
#include "formats/numbers.h"

namespace mv {
namespace {

constexpr std::string_view kAnswerOpen = " (";
constexpr char kAnswerClose = ')';

constexpr FieldDef<ArticleRecord> kArticleRecordFields[] = {
    TextField<&ArticleRecord::record>(0, "record", FieldKind::List),
    TextField<&ArticleRecord::kind>(1, "article kind", FieldKind::Word),
};
constexpr FieldLayout<ArticleRecord> kArticleRecord{'@', kArticleRecordFields};

constexpr FieldDef<ShopArticle> kShopArticleFields[] = {
    NestedRecordField<&ShopArticle::article>(0, "article", FieldKind::List),
    TextField<&ShopArticle::price>(1, "price", FieldKind::Number),
    TextField<&ShopArticle::comment>(2, "comment", FieldKind::Text),
};
constexpr FieldLayout<ShopArticle> kShopArticle{'~', kShopArticleFields};

ShopArticle MakeArticle(std::string record, ArticleKind kind, std::string_view typedPrice,
                        std::string_view comment) {
    return {{std::move(record), ArticleKindField(kind)}, ShopArticle::PriceToWrite(typedPrice),
            std::string(comment)};
}

}  // namespace

ArticleRecord ArticleRecord::Parse(std::string_view text) { return kArticleRecord.Parse(text); }
std::string ArticleRecord::Build() const { return kArticleRecord.Build(*this); }

ShopArticle ShopArticle::Parse(std::string_view text) { return kShopArticle.Parse(text); }
std::string ShopArticle::Build() const { return kShopArticle.Build(*this); }

// For example "12.7" is written "12", and "-1.5" gives "-2" because flooring goes down.
std::string ShopArticle::PriceToWrite(std::string_view typedPrice) {
    return FormatNumber(IntFloor(NumberOf(typedPrice)));
}

// For example "Sword:1:2:50:x/y" has the first part "Sword:1:2:50:x", whose field 3, counting from
// 0, is "50".
std::string ShopArticle::EquipDurability(std::string_view equipRecord) {
    return std::string(PieceAt(PieceAt(equipRecord, '/', 0), ':', 3));
}

ShopArticle ShopArticle::ForEquipment(std::string_view equipRecord, std::string_view typedPrice,
                                      std::string_view comment) {
    // The durability is appended after a "#", so "Sword:1:2:50/y" becomes "Sword:1:2:50/y#50";
    // ContentRecord strips it again at the last "#".
    std::string record(equipRecord);
    record += '#';
    record += EquipDurability(equipRecord);
    return MakeArticle(std::move(record), ArticleKind::Equipment, typedPrice, comment);
}

ShopArticle ShopArticle::ForSkill(std::string_view skillRecord, std::string_view typedPrice,
                                  std::string_view comment) {
    return MakeArticle(std::string(skillRecord), ArticleKind::Skill, typedPrice, comment);
}

ShopArticle ShopArticle::ForItem(std::string_view itemRecord, std::string_view typedPrice,
                                 std::string_view comment) {
    return MakeArticle(std::string(itemRecord), ArticleKind::Item, typedPrice, comment);
}

// Only an equipment article carries "#" and the durability, behind the
// record: an item or a skill is its whole record, "#" and all.
std::string ShopArticle::ContentRecord() const {
    if (ArticleKindFromField(article.kind) != ArticleKind::Equipment) return article.record;
    // The last "#" is the one appended here, so a "#" inside the record stays; with no "#" at all,
    // rfind gives npos and the whole record is returned.
    return article.record.substr(0, article.record.rfind('#'));
}

ObjectStep ObjectStep::WithArgument(std::string_view name, std::string_view argument) {
    std::string text(name);
    text += '(';
    text += argument;
    text += ')';
    // "Wait" and "500" give "Wait(500)", which Name and Argument split again.
    return {text};
}

std::string ObjectStep::Name() const { return std::string(PieceAt(text, '(', 0)); }

std::string ObjectStep::Argument() const {
    const std::size_t open = text.find('(');
    if (open == std::string::npos) return {};
    // Up to the last ")": a path may hold brackets of its own.
    const std::string_view rest = std::string_view(text).substr(open + 1);
    // "Change Image(a(1).png)" gives "a(1).png"; without a closing bracket, rfind gives npos and
    // the rest of the text is kept.
    return std::string(rest.substr(0, rest.rfind(')')));
}

// text " (" events ")": the text ends at the first " (", the events at the
// next ")" or " (".
PromptAnswer PromptAnswer::Parse(std::string_view text) {
    const std::size_t open = text.find(kAnswerOpen);
    if (open == std::string_view::npos) return {std::string(text), {}};
    std::string_view rest = text.substr(open + kAnswerOpen.size());
    // "Yes (Ev1) (x)" leaves "Ev1) (x)", which is cut at the next " (" to "Ev1)" and then at ")"
    // to "Ev1"; the text is "Yes".
    rest = rest.substr(0, rest.find(kAnswerOpen));
    return {std::string(text.substr(0, open)), std::string(PieceAt(rest, kAnswerClose, 0))};
}

std::string PromptAnswer::Build() const {
    std::string out = text;
    out += kAnswerOpen;
    out += events;
    out += kAnswerClose;
    return out;
}

// Blanks around the word are ignored, so " Index " also stores the answer's position.
bool PromptAnswer::StoresIndex() const { return TrimBlanks(events) == kIndex; }

}  // namespace mv
