/*
 * Converts NPC records from a level's NPC list text to the editor's entry form and back, and
 * checks each entry before it is stored. Adding, editing and removing take the list text and
 * return new text, so the caller decides whether to store it. One NPC is identified only by its
 * list line, the name plus the first two location pieces, which FindNPC, RemoveNPC and CommitNPC
 * all compare. ApplyCheckRule keeps the movement check boxes consistent. NPCEventsNotice explains
 * why an NPC's event reference would not run.
 */
#include "creators/npc_rules.h"

#include "formats/event_field_rows.h"
#include "formats/event_records.h"
#include "formats/field_rules.h"
#include "formats/numbers.h"
#include "formats/saved_event_file.h"
#include "formats/separated_fields.h"
#include "world/npc_events.h"

namespace mv {

namespace {

// Flags are stored as "1"/"0" and paste modes as "True"/"False". EntryOf reads anything else back
// as false.
std::string Flag(bool on) { return on ? "1" : "0"; }
std::string Word(bool on) { return on ? "True" : "False"; }

// Returns empty text when the field has no unfit character. A double quote gets its own message.
std::string RefusedCharacter(std::string_view what, std::string_view text, RecordField field) {
    if (const std::optional<char> unfit = FirstUnfitCharacter(field, text)) {
        const char c = *unfit;
        if (c == '"') return "You can't use a double quote (\") in " + std::string(what) + ": it would break the map file!";
        return "You can't use the character " + std::string(1, c) + " in " + std::string(what) +
               ": it splits the NPC's record!";
    }
    return {};
}

// The whole number a text holds (blanks around it allowed), digits only.
std::optional<int> WholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    // Allowing at most four digits keeps n at 9999 or less. Signs are refused, so " 12 " gives 12,
    // while "-1" and "12345" give nothing.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Checks the fields in order and returns only the first message. With spriteRows 4, rows 0 to 3
// pass. With spriteRows 0, every row is refused.
std::string FirstRefusal(const NPCEntry& e, int spriteRows) {
    if (std::string r = RefusedCharacter("the NPC's name", e.name, RecordField::NPCName); !r.empty()) return r;
    if (std::string r = RefusedCharacter("the image path", e.image, RecordField::NPCImage); !r.empty()) return r;
    if (std::string r = RefusedCharacter("the event path", e.events, RecordField::NPCEvents); !r.empty()) return r;
    const std::optional<int> row = WholeNumber(e.spriteRow);
    if (!row || *row >= spriteRows)
        return "The sprite row must be a whole number from 0 to " + std::to_string(spriteRows - 1) + "!";
    const std::optional<int> column = WholeNumber(e.animationColumn);
    if (!column || *column > 2) return "The animation column must be 0, 1 or 2!";
    return {};
}

}  // namespace

std::string NPCListLine(const NPCRecord& npc) {
    const std::string_view at = npc.location;
    // For example, name "Guard" with location "5;7" gives "Guard (5, 7)". Any later location
    // pieces are ignored.
    return npc.name + " (" + std::string(PieceAt(at, ';', 0)) + ", " + std::string(PieceAt(at, ';', 1)) + ")";
}

std::vector<std::string> NPCListLines(std::string_view levelNPCs) {
    std::vector<std::string> lines;
    for (const NPCRecord& npc : ParseNPCList(levelNPCs)) lines.push_back(NPCListLine(npc));
    return lines;
}

// When two NPCs share a line, the first one found wins.
std::optional<NPCRecord> FindNPC(std::string_view levelNPCs, std::string_view line) {
    for (const NPCRecord& npc : ParseNPCList(levelNPCs))
        if (NPCListLine(npc) == line) return npc;
    return std::nullopt;
}

NPCEntry EntryOf(const NPCRecord& npc) {
    NPCEntry e;
    e.name = npc.name;
    e.image = npc.image;
    e.events = npc.events;
    e.directPaste = npc.directPaste == "True";
    e.location = npc.location;
    e.spriteRow = npc.spriteRow;
    // These positions must match the kNPC indices that RecordOf uses, or a stored flag is read
    // back into another box.
    const std::array<const std::string*, 6> flags = {&npc.visible,       &npc.wanders,      &npc.followsPlayer,
                                                     &npc.warpFollow,    &npc.evadesPlayer, &npc.animated};
    for (std::size_t i = 0; i < flags.size(); ++i) e.checks[i] = *flags[i] == "1";
    e.animationColumn = npc.animationColumn;
    return e;
}

NPCRecord RecordOf(const NPCEntry& e) {
    NPCRecord r;
    // Only the name and paths are trimmed; location, sprite row and animation column are kept
    // exactly as typed.
    r.name = std::string(TrimBlanks(e.name));
    r.image = std::string(TrimBlanks(e.image));
    r.events = std::string(TrimBlanks(e.events));
    r.directPaste = Word(e.directPaste);
    r.manipPaste = Word(!e.directPaste);
    r.location = e.location;
    r.spriteRow = e.spriteRow;
    r.visible = Flag(e.checks[kNPCVisible]);
    r.wanders = Flag(e.checks[kNPCWanders]);
    r.followsPlayer = Flag(e.checks[kNPCFollows]);
    r.warpFollow = Flag(e.checks[kNPCWarpFollow]);
    r.evadesPlayer = Flag(e.checks[kNPCEvades]);
    r.animated = Flag(e.checks[kNPCAnimated]);
    r.animationColumn = e.animationColumn;
    return r;
}

std::string RemoveNPC(std::string_view levelNPCs, std::string_view line) {
    std::string kept;
    bool removed = false;
    // Empty records are dropped and each kept record gets a leading separator. Only the first
    // match is removed. If nothing matches, the original text is returned unchanged.
    for (std::string_view record : SplitSkippingEmpty(levelNPCs, kNPCListSeparator)) {
        if (!removed && NPCListLine(NPCRecord::Parse(record)) == line) {
            removed = true;
            continue;
        }
        kept += kNPCListSeparator;
        kept += record;
    }
    return removed ? kept : std::string(levelNPCs);
}

NPCCommit CommitNPC(std::string_view levelNPCs, const NPCEntry& entry, bool editing, std::string_view editedLine,
                    int spriteRows) {
    if (entry.name.empty() || NumberOf(entry.name) != 0) return {kNPCNameRefused, {}};
    if (std::string refused = FirstRefusal(entry, spriteRows); !refused.empty()) return {refused, {}};
    std::vector<NPCRecord> npcs = ParseNPCList(levelNPCs);
    // Duplicates are checked only when adding. An empty location is refused only when the level
    // already has an NPC, because with an empty list the loop never runs. An edit can therefore
    // take another NPC's name or location.
    if (!editing) {
        for (const NPCRecord& other : npcs)
            if (entry.name == other.name || entry.location == other.location || entry.location.empty())
                return {kNPCTaken, {}};
    }
    const NPCRecord made = RecordOf(entry);
    // Adding appends to the unchanged text. Editing, below, rebuilds the whole list.
    if (!editing) return {{}, std::string(levelNPCs) + kNPCListSeparator + made.Build()};
    bool replaced = false;
    for (NPCRecord& npc : npcs) {
        if (replaced || NPCListLine(npc) != editedLine) continue;
        npc = made;
        replaced = true;
    }
    if (!replaced) npcs.push_back(made);  // the edited NPC is gone: the edit is kept as a new one
    return {{}, BuildNPCList(npcs)};
}

// Call this after the box at index has been toggled. Wandering, following and evading exclude each
// other. Warp-follow requires following: turning warp on also sets follow. Turning follow or warp
// off clears warp, so unchecking follow while warp is on clears both. Visible and animated are
// never changed here.
void ApplyCheckRule(std::array<bool, 6>& c, int index) {
    const bool on = c[static_cast<std::size_t>(index)];
    switch (index) {
        case kNPCWanders:
            if (on) c[kNPCFollows] = c[kNPCWarpFollow] = c[kNPCEvades] = false;
            break;
        case kNPCFollows:
        case kNPCWarpFollow:
            if (on) {
                c[kNPCWanders] = c[kNPCEvades] = false;
                if (index == kNPCWarpFollow) c[kNPCFollows] = true;
            } else {
                c[kNPCWarpFollow] = false;
            }
            break;
        case kNPCEvades:
            if (on) c[kNPCWanders] = c[kNPCFollows] = c[kNPCWarpFollow] = false;
            break;
        default:
            break;
    }
}

std::string AnimationColumnShown(std::string_view typed) {
    // A value of 3 or more is shown as "1". For example, "7" shows "1" and "2" stays "2".
    return NumberOf(typed) >= 3 ? std::string("1") : std::string(typed);
}

// Every trimmed reference must name one of the level's Call Activation events or an event file
// that reads. The notice explains the first reference that fails. It returns nothing when every
// reference passes or there are none.
std::optional<std::string> NPCEventsNotice(std::string_view levelEvents, std::string_view references) {
    const EventList events = EventList::Parse(levelEvents);
    std::string callEvents;
    for (const EventRecord& e : events.events)
        if (e.trigger.kind() == EventTrigger::Kind::CallActivation) callEvents += kEventSeparator + e.Build();
    const std::string needs =
        "An NPC needs the name of one of the level's \"Call Activation\" events, or an event file chosen with "
        "Browse.";
    for (std::string_view piece : EventRefList::Pieces(references)) {
        const std::string reference(TrimBlanks(piece));
        if (!FindCallActivationEvent(callEvents, reference).empty()) continue;
        const std::string missing = "bumping this NPC will only show \"The path: " + reference + " is missing!\". ";
        if (const auto file = NpcEventFile(reference)) {
            if (ReadSavedEventText(*file)) continue;
            return "The NPC's event file \"" + reference + "\" holds no event. " + needs;
        }
        // A level event with the right name but another trigger gets a message naming that
        // trigger's caption.
        for (const EventRecord& e : events.events) {
            if (TrimBlanks(e.name) != reference) continue;
            const auto kind = static_cast<std::size_t>(e.trigger.kind());
            return "The NPC's event \"" + reference + "\" is a \"" + std::string(EventTrigger::kCaptions[kind]) +
                   "\" event, which an NPC cannot call: " + missing +
                   "Set its trigger to \"Call Activation\" in the event editor. " + needs;
        }
        return "The NPC's event \"" + reference + "\" is no \"Call Activation\" event of this level and no event "
               "file in your 'Morvane' folder: " + missing + needs;
    }
    return std::nullopt;
}

}  // namespace mv
