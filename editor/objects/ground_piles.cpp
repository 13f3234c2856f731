/*
 * Edits the level's ground-pile list, and one pile's contents, for the pile panel. Piles and their
 * entries are parsed from the text, changed as vectors and built back whole. Each pile or entry is
 * found again by the line shown for it (PileLine, EntryLine). EditPile loads a pile into the panel
 * and CommitPile then writes it back in place of that line; without EditPile first, CommitPile
 * adds a pile whose variable no other pile has.
 */
#include "editor/objects/ground_piles.h"

#include "editor/objects/entry_text.h"
#include "formats/carried_goods.h"
#include "formats/content_list_file.h"
#include "formats/level_objects.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

// The shown line is the variable and the two parts of the location split at ';', e.g. location 3;7
// gives &gold [3, 7].
std::string PileLine(const PileRecord& pile) {
    const std::string_view loc = pile.location;
    return pile.variable + " [" + std::string(PieceAt(loc, ';', 0)) + ", " + std::string(PieceAt(loc, ';', 1)) + "]";
}

// An entry's line is empty when it is neither equipment nor an item, or when it is equipment of
// another article kind; PileContentLines leaves such entries out.
std::string EntryLine(const PileEntry& entry) {
    if (entry.isEquipment()) {
        // Only pieces of article kind 1 lie in a pile as equipment.
        const InventoryEquipEntry piece = InventoryEquipEntry::Parse(entry.data);
        return piece.kind == "1" ? piece.ListText() : std::string();
    }
    // An item shows only the first piece of its data, up to the first separator byte.
    if (entry.isItem()) return std::string(PieceAt(entry.data, '\xD6', 0));
    return {};
}

// A choice that may name a piece: its part after the last "-" is an
// equipment type (a piece's name may hold "-" itself).
bool MayBeEquipmentChoice(const std::string& choice) {
    // Only the text after the last dash is tested, so a piece name holding dashes still reaches
    // its type.
    const std::size_t dash = choice.rfind('-');
    return dash != std::string::npos && EquipTypeFromWord(std::string_view(choice).substr(dash + 1)).has_value();
}

}  // namespace

std::vector<std::string> PileListLines(const std::string& groundPiles) {
    std::vector<std::string> lines;
    for (const PileRecord& pile : ParsePileList(groundPiles)) lines.push_back(PileLine(pile));
    return lines;
}

std::vector<std::string> PileContentLines(const std::string& contents) {
    std::vector<std::string> lines;
    for (const PileEntry& entry : ParsePileEntries(contents))
        if (std::string line = EntryLine(entry); !line.empty()) lines.push_back(std::move(line));
    return lines;
}

bool AddPileChoice(std::string& contents, const std::string& choice, const std::string& equipListText,
                   const std::string& itemListText, ObjectNotice* refused) {
    // An empty choice adds nothing and gives no notice.
    if (choice.empty()) return false;
    // The choices list pieces first, then items, and either name may hold
    // "-": a choice is a piece when the equipment list has it, else an item.
    std::string entry;
    std::optional<std::string> piece;
    // The equipment list is searched only when the choice ends in an equipment type; otherwise, or
    // when it is not found there, the item list decides, and a choice in neither adds nothing.
    if (MayBeEquipmentChoice(choice)) piece = FindListRecord(ContentListKind::Equipment, equipListText, choice);
    if (piece) {
        // A piece entry is its record, "#", its durability, "^1", then kind 1 after the kind
        // separator.
        entry = *piece + "#" + EquipRecord::Parse(*piece).durability + "^1" + kPileKindSeparator + "1";
    } else {
        const std::optional<std::string> item = FindListRecord(ContentListKind::Items, itemListText, choice);
        if (!item) return false;
        entry = *item + kPileKindSeparator + "2";
    }
    // A record holding a separator of the pile would be stored broken and
    // shown nowhere.
    const std::string_view data(entry.data(), entry.rfind(kPileKindSeparator));
    if (ObjectNotice unfit = UnfitBox(RecordField::PileEntryData, "In Pile", data); unfit.refused()) {
        if (refused) *refused = unfit;
        return false;
    }
    contents += kPileEntrySeparator + entry;
    return true;
}

void TakeFromPile(std::string& contents, const std::string& line) {
    std::vector<PileEntry> entries = ParsePileEntries(contents);
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (EntryLine(*it) == line) {
            entries.erase(it);
            break;
        }
    contents = BuildPileEntries(entries);
}

ObjectNotice CommitPile(std::string& groundPiles, PilePanel& panel, const std::string& variable,
                        const std::string& location) {
    // The ampersand is checked before the field table, so an empty variable gets the ampersand
    // notice.
    if (variable.empty() || variable.front() != '&') return ObjectNotice::Of(kPileNeedsAmpersand);
    if (ObjectNotice refused = UnfitBox(RecordField::PileVariable, "Variable", variable); refused.refused())
        return refused;
    std::vector<PileRecord> piles = ParsePileList(groundPiles);
    // An empty location is stored as 0;0.
    PileRecord pile{variable, ParsePileEntries(panel.PileContents), location.empty() ? "0;0" : location};
    // The pile whose line is the one EditPile loaded is replaced; editing ends either way, and a
    // line matching no pile leaves the list as it was.
    if (panel.EditingPile) {
        for (PileRecord& old : piles)
            if (PileLine(old) == panel.EditedPileLine) {
                old = pile;
                break;
            }
        panel.EditingPile = false;
    } else {
        // A new pile is refused when any pile already has its variable; otherwise it goes last.
        for (const PileRecord& old : piles)
            if (old.variable == variable) return ObjectNotice::Of(kPileVariableTaken);
        piles.push_back(pile);
    }
    groundPiles = BuildPileList(piles);
    return ObjectNotice::None();
}

void RemovePile(std::string& groundPiles, const std::string& line) {
    std::vector<PileRecord> piles = ParsePileList(groundPiles);
    // Every pile whose line matches goes, not only the first.
    std::erase_if(piles, [&](const PileRecord& p) { return PileLine(p) == line; });
    groundPiles = BuildPileList(piles);
}

bool EditPile(const std::string& groundPiles, const std::string& line, PilePanel& panel, std::string& variable,
              std::string& location) {
    const PileRecord* found = nullptr;
    const std::vector<PileRecord> piles = ParsePileList(groundPiles);
    // Without a break, the last pile whose line matches is the one loaded; `found` points into
    // `piles`, which lives to the end.
    for (const PileRecord& p : piles)
        if (PileLine(p) == line) found = &p;
    if (!found) return false;
    // The panel keeps the line so that CommitPile can find this pile again; its contents are
    // rebuilt from the parsed entries.
    panel.EditedPileLine = line;
    variable = found->variable;
    panel.PileContents = BuildPileEntries(found->entries);
    location = found->location;
    panel.EditingPile = true;
    return true;
}

}  // namespace mv
