#pragma once
// The shared game state: everything the game side knows about the running
// game. One program-wide instance (Game()) that every game-side subsystem
// reads and writes directly; tests reset it with ResetGame().
//
// Fields that the event language can read or that data files fill hold a
// GameValue (empty, number, text or truth value, of the kind last stored);
// the rest use plain types. Field names follow the game's own names.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/game_value.h"
#include "state/game_in_play.h"
#include "state/grid.h"
#include "state/held_back_events.h"
#include "state/text_grid.h"
#include "state/user_variables.h"
#include "state/window_block.h"

namespace mv {

// One worn equipment slot. "None" as the name marks an empty slot.
struct EquipSlot {
    GameValue Name;
    GameValue Power;
    GameValue Durability;
    GameValue MaxDurability;
    GameValue PicturePath;  // relative to the program folder; a character sheet
    std::string Bonuses;    // "|"-joined bonus entries
};

struct PlayerState {
    GameValue PlayerName;
    GameValue PlayerRace;
    GameValue PlayerLevel;
    GameValue PlayerExperience;
    GameValue ExpToNextLevel;
    GameValue PlayerStrength;
    GameValue PlayerDefence;
    GameValue PlayerAgility;
    GameValue PlayerSpeed;
    GameValue PlayerSpellpower;
    GameValue PlayerHP;
    GameValue PlayerMaxHP;
    GameValue PlayerSP;
    GameValue PlayerMaxSP;
    GameValue PlayerGold;
    GameValue CombatMastery;

    // Tile position: the whole parts of the sprite position / 360.
    GameValue PlayerX;
    GameValue PlayerY;
    // The sprite's position on the map view in twips (one tile is 360 twips).
    double SpriteLeft = 0;
    double SpriteTop = 0;

    bool PlayerVisible = false;
    int PlayerFacing = 0;  // 0 down, 1 up, 2 left, 3 right
    GameValue PlayerSprite;
    GameValue PlayerImage;
    bool PlayerUsesImage = false;
    bool AnimationOn = false;
    int PlayerAnimColumn = 0;

    std::string PlayerEquipment;  // "*"-joined carried equipment entries
    std::string PlayerItems;      // "/"-prefixed item records
    std::string PlayerSkills;     // "/"-joined skill records
    UserVariableList UserVariables;  // "|" name "=" value, repeated; names without "&"
    std::string JournalText;      // "£"-prefixed journal entries, oldest first
    std::string PileRemains;      // what is left of the piles taken from (state/pile_memory.h)

    GameValue dayn;        // it is day
    GameValue dayspassed;  // days passed since the game began

    EquipSlot Weapon, Armour, Shield, Helmet, Boots, Gloves;
    bool WeaponIsFists = false;
    bool WeaponIsSword = false;
    bool WeaponIsBow = false;
};

// One tile of the map in twips: the player's sprite stands at twips, its
// cell is the twips over this.
inline constexpr int kTwipsPerTile = 360;

// The index ranges of the map grids.
// The tile grid's slots hold a tile origin ("1176|1176") in place; the
// others hold short texts in place and keep longer ones aside.
using TileGrid = TextGrid<-1, 500, 12>;
using CellTextGrid = TextGrid<0, 500>;
using EdgeTextGrid = TextGrid<-1, 500>;
using SpecialTileGrid = Grid<int, -1, 500>;  // 1 message tile, 2 warp tile, 0 none
using EventGrid = TextGrid<-3, 500>;

// The map being played: its grids ...
struct LevelGrids {
    TileGrid MapTiles;              // "sx|sy" tile origin in the tileset picture
    CellTextGrid MapPassability;    // "1" walkable, "2" blocked
    SpecialTileGrid SpecialGrid;
    EdgeTextGrid MsgText;           // (-1, -1): the map's enter message
    EdgeTextGrid MsgSource;
    CellTextGrid WarpMap;
    CellTextGrid WarpPos;           // "tx;ty"
    EventGrid CellEvents;           // (-1, -1) "Player Enters", (-2, -2) "Call Activation"
    CellTextGrid NPCGrid;           // the whole NPC record standing on each cell
    CellTextGrid PileGrid;          // the entries part of the pile on each cell
};

// ... and everything else it holds.
struct LevelFields {
    std::string MapNPCs;       // ";"-prefixed in-game NPC records
    std::string MapImages;     // ";"-prefixed in-game image records
    std::string MapPiles;      // the map's pile list as read
    std::string PlacedPiles;   // the piles the entry placed, as state/pile_memory.h notes them
    std::string MapEvents;     // the map's event list as read
    std::string MapEnemyList;  // "/"-separated level enemy entries
    GameValue EncounterRate;
    std::string MapStart;      // default start "x|y"
    // While a map file is read: its width and height items; once the map is
    // entered: those less 1, the last column and row.
    GameValue MapWidth;
    GameValue MapHeight;
    GameValue MapNight;
    std::string MapTilesetName;
    std::string LoadedTileset;
    std::vector<GameValue> TileValues = std::vector<GameValue>(2502);
    std::string EdgeMapTop, EdgeMapBottom, EdgeMapLeft, EdgeMapRight;
    std::string CurrentMapPath;
    GameValue CurrentLevel;
    std::string musicpath;
    std::string PlayingTune;
    std::string SavedNPCCells;   // "£"-prefixed followers' NPC records
    std::string LoadedNPCCells;  // followers of a loaded game, waiting for the next map
    int16_t NextPictureSlot = 0;
    std::string NextMapNPCs;
};

struct LevelState : LevelGrids, LevelFields {};

struct VantorSettings {
    std::array<std::string, 5> ListFiles;  // equipment, item, skill, enemy list; start map
    int StatsToStart = 0;
    GameValue ExpStats;
    std::string DefName;
    std::string VantorList;
    std::string ChosenVantor;
    // The vantor record of the game in play: the one a new game began from,
    // or the one whose files a loaded game's lists are; empty for a custom
    // level and for a loaded game whose vantor is not in the folder.
    std::string GameVantor;
};

struct GameFlags {
    bool GameRunning = false;
    bool InCombat = false;
    bool LevelUpPending = false;
    bool CreatingCharacter = false;
    // What is open over the game window; only its openers and closers write it.
    WindowBlock Block;
    // A frame, prompt, shop, message or notice of the game window is open.
    bool unloaded() const { return Block.Held(); }
    // A notice (or the un-equip area) is open over the panels.
    bool mainbusy() const { return Block.PanelsBusy(); }
    bool ControlsDisabled = false;
    bool SpecialTilesDisabled = false;
    bool PlaySounds = true;  // the "Play Sounds" option of the game window
    bool PlayMusic = true;   // the "Play Music" option of the game window
    bool ListFocus = false;
};

struct DisplayModeState {
    int SavedDisplayWidth = 0;
    double SavedDisplayHeight = 0;
    int16_t SavedDisplayBits = 0;  // 0: no mode saved yet
    bool DisplayModeChanged = false;
};

// What the run of a fired event scans again when it ends: the trigger of
// the scan that fired it and the events that scan held back, on the map
// they belong to. Each run keeps its own, so a scan nested inside the run
// (a Move step onto another event cell) neither reads nor replaces it.
struct RunContext {
    bool TriggerIsEnter = false;
    GameValue TriggerX;
    GameValue TriggerY;
    HeldBackEvents leftoverevents;
    // The map and the entry onto it (MessageState::mapEntries) the events
    // were scanned on: a map left and entered again is another entry.
    std::string mapPath;
    std::uint64_t mapEntry = 0;
};

// Which link of an event chain left a pending run (events/event_chain.h):
// the chain's number and the link's place in it; no link when -1.
struct EventChainRef {
    std::uint64_t chain = 0;
    int link = -1;
};

// Work the event engine goes on with (events/main_event_engine.cpp).
struct PendingRun {
    enum class Kind {
        Run,     // `actions` run with `context`, then the re-scan of its held-back events
        Scan,    // a scan of its own trigger (a step, a map entry, a call), put
                 // off until the run that asked for it was over: the trigger
                 // and list of `context`, then the run of what fires
        Rescan,  // the re-scan at the end of a run, likewise
    };
    Kind kind = Kind::Run;
    std::string actions;
    RunContext context;
    EventChainRef cause;
};

// The event run and the message, prompt and shop of the game window.
struct MessageState {
    std::string leftoveractions;
    HeldBackEvents leftoverevents;
    bool eventinuse = false;
    bool finact = false;
    bool msging = false;
    bool moremsg = false;
    bool MessageWaiting = false;
    bool MoveAborted = false;
    bool TriggerIsEnter = false;
    GameValue TriggerX;
    GameValue TriggerY;
    std::string AnswerPaths;
    std::string ShopStock;
    std::string MessageShown;
    int MessagePos = 0;
    std::string MessageLastChar;
    // The runs and put-off scans the event engine has still to do, the next
    // at the back. While a run waits for the player, the runs behind it stay
    // here with their own queues and contexts and go on once it is over. A
    // map entry drops none of them: a scan of a map left is passed by when
    // its turn comes, and the rest of a run goes on on the map it finds.
    std::vector<PendingRun> pendingRuns;
    // How many maps have been entered, counting each entry.
    std::uint64_t mapEntries = 0;
    // How many runs have stopped to wait for the player: a run that ends
    // waiting while another one, nested in it, began the wait goes behind
    // that one instead of taking its place.
    std::uint64_t runsThatWaited = 0;
};

// The walk animation and the day clock.
struct WorldClock {
    int AnimColumn = 0;
    std::string AnimDirection;
    int DayTicks = 0;
    bool WarpHappened = false;
};

// What a Combat action hands to the battle it starts, and the state of the
// battle that the event engine and the stat-upgrade window share.
struct BattleHandOver {
    bool EventBattle = false;
    std::string BattleEnemyList;
    std::string DefeatEvents;
    std::string VictoryEvents;
    bool EnemyLowHPDone = false;
    bool EnemyLowSPDone = false;
    GameValue TempAttack;
    GameValue TempDefence;
    bool PlayerTurn = false;  // the enemy acts only while this is false
    bool NoFlee = false;      // the player cannot flee from this enemy
    std::string EnemyList;    // the vantor's enemy list text as last read
};

struct GameState {
    PlayerState Player;
    LevelState Level;
    VantorSettings Vantor;
    GameFlags Flags;
    DisplayModeState Display;
    MessageState Message;
    WorldClock Clock;
    BattleHandOver Battle;
    // The number of the game in play, which its parts compare with theirs.
    GameInPlay InPlay;
};

// The program-wide game state.
GameState& Game();
// Puts every field back to its start value (tests, and nothing else).
void ResetGame();

}  // namespace mv
