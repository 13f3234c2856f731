#pragma once
// The small records inside actions: a shop's articles, the steps of an
// object manipulation and the answers of a prompt.
#include <array>
#include <string>
#include <string_view>

namespace mv {

// The picked content record "@" its article kind.
struct ArticleRecord {
    std::string record;  // equipment: the EquipRecord, "#" and its durability
    std::string kind;    // the ArticleKind digit: "1" equipment, "2" skill, "3" item

    static ArticleRecord Parse(std::string_view text);
    std::string Build() const;

    bool operator==(const ArticleRecord&) const = default;
};

// One article of a shop: article "~" price "~" comment (written behind "`").
struct ShopArticle {
    ArticleRecord article;
    std::string price;    // whole number in plain digits
    std::string comment;  // may be empty

    static ShopArticle Parse(std::string_view text);
    std::string Build() const;

    // Articles as the Shop editor writes them from a picked record and the
    // typed price and comment. An equipment article carries "#" and the
    // record's own Durability field behind the record.
    static ShopArticle ForEquipment(std::string_view equipRecord, std::string_view typedPrice, std::string_view comment);
    static ShopArticle ForSkill(std::string_view skillRecord, std::string_view typedPrice, std::string_view comment);
    static ShopArticle ForItem(std::string_view itemRecord, std::string_view typedPrice, std::string_view comment);
    // The typed price as written: the largest whole number not greater than
    // its lenient numeric value.
    static std::string PriceToWrite(std::string_view typedPrice);
    // The Durability field of an EquipRecord: the fourth ":" field of its
    // first "/" part.
    static std::string EquipDurability(std::string_view equipRecord);

    // The content record: an equipment article's without the "#" and the
    // durability after its last "#"; an item's or a skill's whole.
    std::string ContentRecord() const;

    bool operator==(const ShopArticle&) const = default;
};

struct ObjectStepName {
    std::string_view text;
    bool npcOnly;
    bool takesArgument;  // written as the name, "(", the argument and ")"
};

// The step vocabulary of the Object manipulation editor, in its list order
// (the two heading lines of that list are never steps). "Disable Player
// Controls " is written with one trailing blank.
inline constexpr std::string_view kPlayerStepsHeading = "- Player/NPC Actions -";
inline constexpr std::string_view kNpcStepsHeading = "- NPC-Only Actions -";
inline constexpr std::array<ObjectStepName, 28> kObjectStepNames = {{
    {"Move Up", false, false},
    {"Move Down", false, false},
    {"Move Left", false, false},
    {"Move Right", false, false},
    {"Look Up", false, false},
    {"Look Down", false, false},
    {"Look Left", false, false},
    {"Look Right", false, false},
    {"Hide", false, false},
    {"Show", false, false},
    {"Disable Special Tiles", false, false},
    {"Enable Special Tiles", false, false},
    {"Disable Player Controls ", false, false},
    {"Enable Player Controls", false, false},
    {"Start Animation", false, false},
    {"Stop Animation", false, false},
    {"Change Animation Column", false, true},
    {"Change Image", false, true},
    {"Change Sprite", false, true},
    {"Wait", false, true},
    {"Stop Wandering", true, false},
    {"Start Wandering", true, false},
    {"Start Following Player", true, false},
    {"Stop Following Player", true, false},
    {"Start Warp Follow", true, false},
    {"Stop Warp Follow", true, false},
    {"Start Evading Player", true, false},
    {"Stop Evading Player", true, false},
}};

// One step of an object manipulation (written behind ":"), kept as written.
struct ObjectStep {
    std::string text;

    static ObjectStep Parse(std::string_view text) { return {std::string(text)}; }
    std::string Build() const { return text; }
    // A step with an argument: name "(" argument ")", no blanks between.
    static ObjectStep WithArgument(std::string_view name, std::string_view argument);

    // The text before the first "(" (the whole text when there is none).
    std::string Name() const;
    // The text after the first "(" up to the last ")", or up to the end
    // without one; empty without "(".
    std::string Argument() const;

    bool operator==(const ObjectStep&) const = default;
};

// One answer of a prompt (written behind ":"): text " (" events ")", where
// events is an event reference list or the word "Index".
struct PromptAnswer {
    static constexpr std::string_view kIndex = "Index";

    std::string text;
    std::string events;

    static PromptAnswer Parse(std::string_view text);
    std::string Build() const;
    // The game stores the answer's position instead of running events.
    bool StoresIndex() const;

    bool operator==(const PromptAnswer&) const = default;
};

}  // namespace mv
