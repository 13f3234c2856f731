#pragma once
// The Shop editor's rules: the price it proposes for a picked record, the
// check of a typed price, and the article list's lines.
#include <optional>
#include <string>
#include <string_view>

#include "formats/action_parts.h"

namespace mv {

// The proposals, as written into the price box: the nearest whole number
// (halves away from zero), never below 0.
std::string ProposedEquipmentPrice(std::string_view equipRecord);
std::string ProposedSkillPrice(std::string_view skillRecord);

// A price the shop can store: one number, not negative.
bool IsAcceptablePrice(std::string_view typedPrice);

inline constexpr const char* kNegativePriceText = "A price cannot be below 0!";
inline constexpr const char* kArticleRefusedText =
    "Your article could not be added due to 1 or more of the following reasons: \r\n\r\n"
    "- You didn't select an article to add\r\n"
    "- You used symbols or characters not allowed\r\n"
    "- Your price is not in numeric form\r\n\r\n"
    "If any of the above apply to your situation, please make the appropriate changes!";

// Checks an article before it is added: nothing when accepted, else the
// notice to show.
std::optional<std::string> CheckArticle(std::string_view picked, std::string_view typedPrice,
                                        std::string_view comment);

// The article list's line of a stored article; nothing for an unknown kind.
std::optional<std::string> ArticleDisplayLine(const ShopArticle& article);

}  // namespace mv
