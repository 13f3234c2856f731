#pragma once
// The NPC editor's rules: the level's NPC list (LevelNPCs, "ƒ" before each
// 14-field NPCRecord) with its list lines, the record built from the page's
// controls, the checks of Done, removal, and the rules that tie the check
// boxes and the animation box together.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/level_objects.h"

namespace mv {

// The page's controls as a record takes them.
struct NPCEntry {
    std::string name;             // txtNPC(0) as typed
    std::string image;            // txtNPC(1)
    std::string events;           // txtNPC(2)
    bool directPaste = false;     // opPaste(0); opPaste(1) "Manip. Paste" otherwise
    std::string location;         // NPCLocation: x ";" y
    std::string spriteRow;        // txtNPC(3)
    std::array<bool, 6> checks{}; // chkNPC(0..5): Visible, Wanders, Follows Player,
                                  // Warp Follow, Evades Player, Animated
    std::string animationColumn;  // txtNPC(4)
};

inline constexpr int kNPCVisible = 0;
inline constexpr int kNPCWanders = 1;
inline constexpr int kNPCFollows = 2;
inline constexpr int kNPCWarpFollow = 3;
inline constexpr int kNPCEvades = 4;
inline constexpr int kNPCAnimated = 5;

// Rows of a character sheet: down, up, left, right.
inline constexpr int kSheetSpriteRows = 4;

inline constexpr const char* kNPCNameRefused =
    "You either didn't include all info required or you tried to use an name that is is not Morvane "
    "'syntax-safe'!";
inline constexpr const char* kNPCTaken =
    "There is already an NPC with the same Name or Coordinates on the level or you forgot to enter all "
    "required info!";

// An NPC's list line: Name " (" column ", " row ")".
std::string NPCListLine(const NPCRecord& npc);
std::vector<std::string> NPCListLines(std::string_view levelNPCs);

// The first NPC whose list line is `line`.
std::optional<NPCRecord> FindNPC(std::string_view levelNPCs, std::string_view line);

// The controls filled from a record (Edit) and the record built from them
// (Done): name and paths trimmed of blanks.
NPCEntry EntryOf(const NPCRecord& npc);
NPCRecord RecordOf(const NPCEntry& entry);

// The list without the first NPC whose list line is `line`; the same list
// when none has it.
std::string RemoveNPC(std::string_view levelNPCs, std::string_view line);

struct NPCCommit {
    std::string notice;  // the refusal; empty when accepted
    std::string list;    // the new LevelNPCs when accepted
    bool refused() const { return !notice.empty(); }
};

// Done. The name must be there and must not read as a number other than 0;
// the name and the paths may not hold a character that splits the record
// (the field table's NPC rows: ":" "ƒ" ";" "£" "¥" the double quote, and ","
// outside the event list); the
// sprite row must be a whole number below `spriteRows` and the animation
// column 0, 1 or 2. A new NPC may share neither its name nor its cell with
// another; an edited one replaces the NPC whose list line is `editedLine`
// (appended when that one is gone) and every other record is written again.
NPCCommit CommitNPC(std::string_view levelNPCs, const NPCEntry& entry, bool editing, std::string_view editedLine,
                    int spriteRows = kSheetSpriteRows);

// The game calls an NPC's events by the names of the level's "Call
// Activation" events, or else as saved event files. The notice for the
// first reference of `references` (the Event Path) that is neither, naming
// what the NPC needs; nothing when the game can call them all. `levelEvents`
// is the level's event list.
std::optional<std::string> NPCEventsNotice(std::string_view levelEvents, std::string_view references);

// After check box `index` was set to `checks[index]`: at most one of
// Wanders, Follows Player and Evades Player stays set, and Warp Follow only
// with Follows Player.
void ApplyCheckRule(std::array<bool, 6>& checks, int index);

// The animation box's text after a change: "1" when it reads 3 or more.
std::string AnimationColumnShown(std::string_view typed);

}  // namespace mv
