/*
 * Holds the text of the help topics as one fixed table, built on the first call and returned by
 * reference to every caller after that.
 */
#include "state/help_topics.h"

namespace mv {

// The table is a function-local static, so it is built once, on the first call, and every later
// call returns the same array. Its size is the constant kHelpTopicCount. Giving more entries than
// that will not compile; giving fewer value-initializes the remaining entries.
const std::array<HelpTopic, kHelpTopicCount>& HelpTopics() {
    // Each entry is a pair of string literals, a title and then its text. Adjacent literals join
    // into one string, and line breaks inside a text are written as "\r\n". The figures the texts
    // mention are prose only: nothing in this table checks them against other code. In the last
    // entry, each hex escape ends its literal, which keeps it to a single byte and stops it from
    // running into the characters that follow.
    static const std::array<HelpTopic, kHelpTopicCount> topics{{
        {"Limitations",
         "Every map is limited to 200 tiles in width and 200 tiles in height in its dimensions. "
         "Saving a larger level in the level editor would take far too long.\r\n"
         "Undo Last Map Change refers ONLY TO TILES!! It does not bring back an image or an NPC "
         "you deleted. It will save the last 500 changes you made to your tiles."},
        {"Tilesets",
         "Every map has one tileset, \"default.mvt\" unless you change it, and it is loaded "
         "together with the level. Use as few tilesets as you can, because every tileset costs "
         "loading time.\r\n"
         "The level editor's \"File>Tilesets\" menu either loads a tileset into the current level, "
         "updating its tiles, or lets you create and edit tilesets."},
        {"Messages (Tile/Enters)",
         "A message can be given to the player when he enters the level, or when he walks into a "
         "tile you choose."},
        {"Warps (Tile/Screen)",
         "There are two kinds of warps: tile warps, which work when the player steps on a tile, "
         "and screen warps, which work when the player walks into a side of the level.\r\n"
         "A tile warp names the exact position and level the player is sent to, but it is limited "
         "to one tile.\r\n"
         "A screen warp works anywhere along its wall, but it names only the level. The player "
         "will be landed on the same coords in the following level, but at the opposite end of the "
         "map than where he/she stepped into.\r\n"
         "Warning: if you link a large map (for example 80x80) to a small one (20x20), the warp "
         "fails for a player whose X or Y is greater than 20.\r\n"
         "So the warps of linked maps must line up."},
        {"NPCs/Images",
         "NPCs:\r\n"
         "NPCs carry an event that fires when the player touches them. For example, the event can "
         "test whether the player has a key or how many days have passed, and then hide the "
         "NPC.\r\n"
         "An NPC is added with \"Insert>NPC\" and a click on the map. Its position, event and "
         "picture are changed in the NPC window. Its picture is made with the NPC creator or with "
         "any paint program, in the NPC-compatible layout.\r\n"
         "NPCs are pasted either directly (they stand under the player, cannot be manipulated and "
         "cost little) or for manipulation (they can move, wander, change their sprite and be "
         "driven by events).\r\n"
         "NPCs are only impassable at their BASE, the lower half of their picture. You may only "
         "Hide Manip. NPCs, Directly Pasted NPCs will be forever impassable at their base!\r\n"
         "\r\n"
         "Images:\r\n"
         "Images exist only to be manipulated by events. They can be stretched by a larger width "
         "and height, or moved, and are never impassable themselves. They are drawn either pasted "
         "directly (without transparency) or with a negative, which must stand directly to the "
         "right of the picture."},
        {"Ground Items",
         "Piles hold only equipment and items (skills must be learned), and there is no limit to "
         "their number. Items have no picture on the map but equipment shows, so a pile should "
         "hold a piece of equipment to be seen.\r\n"
         "Things the player drops stay on the ground only until he leaves the level; piles placed "
         "in the level editor stay until they are taken."},
        {"Player Start Location",
         "The start location is where the player begins when he is not warped in from another "
         "level; otherwise the warp sets his position.\r\n"
         "The code \"SL\" as a warp's destination X or Y sends the player to the map's default "
         "start location."},
        {"Level Events",
         "Events manipulate objects (hide, show, move), show messages, warp the player and change "
         "variables. Here is a summary of the event editor's actions.\r\n"
         "Change Variable: changes the player's values (through the codes of \"Special Rules\") or "
         "your own variables, whose names must begin with an ampersand (&). A variable can also be "
         "changed by another variable.\r\n"
         "Shop: the articles and their comments, the shop's name, its welcome message and the "
         "storekeeper's picture, and whether the player may buy, sell or repair.\r\n"
         "Object Manipulation: moves the player, NPCs and images. DO NOT HAVE TWO OR MORE MOVABLE "
         "NPCs WITH THE SAME ROOT NAME!! (such as Test1 and Test2; TestOne and TestTwo are safe). "
         "A sprite number selects the picture row: it will be multiplied by 48 to find the row. "
         "The player's sprite can only be changed while he is drawn from an NPC-compatible "
         "picture, which hides his equipment; the image \"Default\" draws him in his equipment "
         "again.\r\n"
         "Message and Warp need no explanation.\r\n"
         "Get Input: give fixed answers, or none for a free answer box. A free answer is stored in "
         "the variable \"Custom Answer\". \"Index\" in place of an answer's event path stores the "
         "answer's index there instead (the first answer 0, the second 1) and lets the event's "
         "actions continue.\r\n"
         "Any time you assign a value to 'Custom Answer' your event actions will continue, "
         "otherwise a different event will be triggered!"},
        {"Special Rules",
         "Messages can show read-only values with the placeholder #( PlayerCode ), where "
         "PlayerCode is one of: Player Name, Player Race, Player Level, Player Strength, Player "
         "Defence, Player Speed, Player Agility, Player SpellPower, Player Gold, Player HP/MP, "
         "Player Max HP/MP, Player Weapon/Armour/Helmet/Shield/Boots/Gloves "
         "Name/Power/Durability/Max Durability/Path, Night/Day, Days Passed, Current Level.\r\n"
         "The same codes with a leading ampersand work in conditions and in Change Variable "
         "actions: \"&Player Name\" gives the player's name. Every variable reference must begin "
         "with \"&\", and a variable that is read for the first time is created with the value "
         "0.\r\n"
         "Example, a message shown only once: make an event whose condition tests that \"&Read1\" "
         "is not 1. Give it a Message action, then a Change Variable action that sets \"&Read1\" "
         "to 1.\r\n"
         "The first time the player triggers the event he reads the message; from then on "
         "\"&Read1\" is 1 and the event no longer fires.\r\n"
         "Last: an \"&\" inside a message ends the page there, and the message continues on the next page."},
        {"Player Inventory",
         "Equipment:\r\n"
         "Equipment is bought, dropped by enemies, found on the ground or given by an event "
         "action. Weapons are the only special equipment, as the weapon classes decide who strikes "
         "first. If you both have the same class the first to strike is a random choice.\r\n"
         "\r\n"
         "Skills:\r\n"
         "Skills come from killed enemies or from event actions. A skill can only be learned ONCE, "
         "so the levels of a skill are separate skills made in the skill creator.\r\n"
         "\r\n"
         "Items:\r\n"
         "Items work on the map and in battle. Each item carries an event path that runs when it "
         "is used. With the option \"Combat Compatible?\" using the item only changes stats."},
        {"Found a Bug?",
         "If you meet a problem, please report it, with an explanation of what went wrong and what "
         "you were doing when it happened."},
        {"File Editor!",
         "The file editor edits the raw data of maps, of the \".mvc\" files in the main folder, of "
         "tilesets, saved events and saved games. Work on a test map first and keep a backup. "
         "Leave no spaces outside message areas, and never ever use the enter key unless within a "
         "message area. The file editor repairs maps broken by separator characters such as \":\" "
         "and \";\" typed into messages; the separator symbols \"\xDC" "\", \"\x83" "\" and "
         "\"\xA3" "\" must not be typed either."},
    }};
    // A reference to the static table is returned, so callers share one array and must not expect
    // a copy of their own.
    return topics;
}

}  // namespace mv
