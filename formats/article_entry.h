#pragma once
// ArticleKind, the kind digit that enemy rewards, shop articles and carried
// equipment share, and ArticleEntry, one reward of an enemy.
//
//   ArticleEntry: Display ":" Chance ":" Kind
// Example of a rewards segment: |Iron Sword-Sword:50:1|Potion:10:3
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/separated_fields.h"

namespace mv {

enum class ArticleKind { Equipment = 1, Skill = 2, Item = 3 };

std::string ArticleKindField(ArticleKind kind);  // "1", "2", "3"
// Exact comparison of the whole field with "1", "2" or "3".
std::optional<ArticleKind> ArticleKindFromField(std::string_view field);

// The kind of an article from its display key: the text after the first "-"
// and before a second "-" names a skill kind (2) or an equipment type (1);
// anything else, and a key without "-", is an item (3).
ArticleKind ArticleKindOfDisplayKey(std::string_view displayKey);

struct ArticleEntry {
    std::string display;  // EquipKey, SkillKey or item name
    std::string chance;   // percent, 1 to 100 ("50" unless changed)
    std::string kind;     // ArticleKind digit

    std::optional<ArticleKind> articleKind() const { return ArticleKindFromField(kind); }
    double chanceValue() const;

    static ArticleEntry Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const ArticleEntry&) const = default;
};

std::span<const FieldDef<ArticleEntry>> ArticleEntryFields();

// A "|"-prefixed run of entries; empty pieces are skipped.
std::vector<ArticleEntry> ParseArticleList(std::string_view text);
std::string BuildArticleList(const std::vector<ArticleEntry>& entries);

}  // namespace mv
