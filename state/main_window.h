#pragma once
// The game window Main: the start-up window and the frame of the whole game
// side. One class whose methods are defined in the folders of the subsystems
// they belong to: state/main_*.cpp (game state, map entry, notices),
// world/main_*.cpp (map view, sprites, movement), events/main_*.cpp (events
// and messages), player/main_*.cpp (stats, inventory, shops).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "formats/game_value.h"
#include "platform/graphics/picture.h"
#include "platform/media/sequencer_device.h"
#include "platform/system/timer.h"
#include "platform/ui/dialogs.h"
#include "state/game_in_play.h"
#include "state/popup_box.h"
#include "state/window_block.h"
#include "world/view_window.h"
#include "world/npc_movement.h"
#include "events/event_chain.h"
#include "events/event_scan.h"
#include "events/message_pages.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace mv {

struct VantorRecord;

struct MapEntryPlan;

namespace platform {
class LongTextBox;
class PictureBox;
class RichTextBox;
}

class Main : public QWidget {
    Q_OBJECT

public:
    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // The one game window, made the first time any code touches it.
    static Main& Get();
    // The game window if it exists, else nullptr.
    static Main* Existing();

    // --- Entering a map, map reset, tileset (state/main_changemap.cpp) ---

    // The one way onto a map. newmappath: the map file's path relative to
    // the program folder ("\maps\town.mvm"); preset: place the player at pxpy
    // ("x;y", either part may be "SL") instead of the map's default start.
    void Changemap(const GameValue& newmappath, const GameValue& preset, const GameValue& pxpy);
    // Empties the grids of the map being left (rows 0 to hght, columns 0 to
    // wdth, and the row and column beyond, which a map entry also fills), its
    // lists and its NPC pictures. False when an argument lies beyond the
    // grids (the cells inside them are emptied all the same).
    bool ResetMap(const GameValue& hght, const GameValue& wdth);
    // Reads "\tilesets\" + the stem of TSetPath + ".mvt" and its picture into
    // the picture store. ExtraProps is not used. False, changing nothing,
    // when the file or its picture cannot be read.
    bool UpdateTileset(const std::string& TSetPath, const GameValue& ExtraProps);

    // --- The pop-up notice (state/main_popup.cpp) ---

    // Shows the notice; the game window counts as busy (unloaded, mainbusy)
    // until the player closes it.
    void ShowPopup(const std::string& text, const std::string& caption);
    void popupdisplay_Timer();

    // --- Map view, sprites, clocks (world/) ---
    // (world/main_map_view.cpp, main_sprites.cpp, main_clocks.cpp)

    // Moves the player's sprite by (xchange, ychange) twips and draws the
    // whole map view anew: composed in totallevel, shown in background.
    void UpdateLevel(double xchange, double ychange);
    // Draws the whole map view anew around the player as he stands, at once
    // and whatever is open: a new map is on screen before anything that
    // holds the walk animation back (its enter message, an event) opens.
    void DrawMapView();
    // Marks the player's cell with the ground-item icon and lists its pile
    // in lstGI.
    void RedrawGIs();
    // The player's twelve frames and negatives from the six equipment sheets.
    void UpdateCharacterPic();
    // One equipment layer for direction X (0 to 3) over the frames X, X + 4
    // and X + 8; nothing when the layer's picture path is empty.
    void DrawBody(int X);
    void DrawHead(int X);
    void DrawShield(int X);
    void DrawBoots(int X);
    void DrawGloves(int X);
    void DrawWeapon(int X);
    void AniTimer_Timer();
    void daynight_Timer();
    // Creates the "Items on the Ground" frame; called by the constructor.
    void BuildMapViewControls();

    // The window of the last draw of the map view.
    ViewWindow ViewOrigin;
    QFrame* GIFrame = nullptr;      // "Items on the Ground"
    QListWidget* lstGI = nullptr;   // the pile under the player, one line an item
    std::array<QPushButton*, 2> lblGI{};  // "(P)ick Up", "(C)lose"

    // --- Keyboard, movement, NPCs, encounters (world/) ---
    // (world/main_keyboard.cpp, main_movement.cpp, main_npcs.cpp,
    // main_encounters.cpp)

    // Every key pressed while the game window is active, seen before the
    // focused control, which receives it only when it did nothing here (the
    // result is false). Shift (the modifier state) is ignored.
    bool Form_KeyDown(int KeyCode, int Shift);
    // One step of the player: KCommand 38 up, 40 down, 37 left, 39 right.
    void MoveChar(int KCommand);
    // Shows the message tile or follows the warp tile of cell (px, py).
    // PDir and walled are not used.
    void CheckSpecialTiles(int px, int py, int PDir, bool walled);
    // Runs the events of the NPC standing on cell (PlayerX, PlayerY).
    void CheckNPCs(int PlayerX, int PlayerY);
    // A scripted change of one NPC in NPCGrid; returns its new in-game
    // record, "" when NPCString is "". Updating MapNPCs is the caller's.
    std::string MoveNPC(const std::string& NPCString, const GameValue& Newx, const GameValue& Newy,
                        const GameValue& Sprite, const GameValue& TVisible, const GameValue& TWanders,
                        const GameValue& ImagePath, const GameValue& FPlayer, const GameValue& FWarp,
                        const GameValue& EPlayer, const GameValue& NPCAnim, const GameValue& NPCAnimSprite);
    void NPCWander_Timer();
    // The random-encounter roll before an arrow-key step; InCombat tells
    // whether a battle started.
    void CheckFight();
    // True while a step of the player is under way.
    bool StepInProgress() const { return stepDepth_ > 0; }

    NpcSteering npcSteering;  // HorizontalBlocked, VerticalBlocked

    // Commands of the prompt, the player's panels, the shop, the pile on the
    // ground and the journal that the keys reach (defined with their panels).
    void lblAnswer_Click();
    void cmdunequip_Click(int Index);
    void cmdcloseunequip_Click();
    void cmdpstatsclose_Click();
    void lblshop_Click(int Index);
    void lblGI_Click(int Index);
    void lblj_Click(int Index);
    void lbluseitem_Click(int Index);
    void lblItems_Click(int Index);
    void ShowJournal();
    void ResetColors();
    void EquipBonus(const std::string& equipbon, bool endfight);
    void PasteText();

private:
    // Makes the window see every key before its focused control, and keeps
    // the keys from the controls its frames cover.
    void InstallKeyPreview();
    int stepDepth_ = 0;
    bool npcTickRunning_ = false;

public:

    // --- Events and messages (events/) ---
    void CheckEvents(bool PlayerEnters, const GameValue& NewPlayerX, const GameValue& NewPlayerY,
                     const std::string& SelEventList);
    void EventActions(const std::string& ActionCode);
    void StartMessage(const std::string& MsgSource, const std::string& Message);
    QFrame* MessageFrame = nullptr;  // the message window over the map view

    // --- Messages, prompt and journal (events/main_messages.cpp, main_prompt.cpp, main_journal.cpp) ---
    // The typewriter: one character of the page every 20 ms.
    void typemessage_Timer();
    // Starts an empty page: no characters counted, nothing shown.
    void StartMessagePage();
    // Shows a text in the message box (light grey, box made visible).
    void ShowMessageText(const std::string& text);
    // The whole Prompt action (code 8) from its data, question ";" answers:
    // lists the answers, shows the prompt, sets eventinuse and unloaded. The
    // run waits until lblAnswer_Click takes an answer.
    void ShowPrompt(const std::string& PromptData);
    // Makes the message window, the prompt and the journal; called by the constructor.
    void BuildMessageControls();
    platform::Timer typemessage{{}, 20, false};
    MessagePager messagePager;                     // the whole message text (txtmessagesetup) and its page
    platform::RichTextBox* txtmessage = nullptr;   // the page on screen
    QLabel* lblmsgsource = nullptr;                // "(" speaker ")"
    // The prompt frame. The game calls it QFrame, which as a member name
    // here would hide the class of the same name.
    QFrame* PromptFrame = nullptr;
    QLabel* txtAnswer = nullptr;                   // the question
    QListWidget* lstAnswers = nullptr;
    QLineEdit* txtCAnswer = nullptr;               // a typed answer, when nothing is listed
    QLabel* lblAnswer = nullptr;                   // "(A)nswer"
    QFrame* journalframe = nullptr;                // "Journal"
    platform::LongTextBox* txtJE = nullptr;
    QLabel* lblj = nullptr;                        // "(C)lose"

    // --- Move action (events/main_move_action.cpp) ---
    // Plays the Move action (code 5) whose data is object ";" steps ";"
    // delay. False when a walking step of the player found that another map
    // was entered: the whole action run ends at once, with nothing queued
    // and no re-scan. True: the run goes on with its next action.
    // `endsRun`: the action is the last of its run, so what its last step
    // starts is put off until the run is over (events/main_event_engine.cpp).
    [[nodiscard]] bool MoveAction(const std::string& ObjectStep, bool endsRun = false);

    // --- The event engine's own bookkeeping (events/main_event_engine.cpp) ---
    // Does `first`, then the pending work left above `base` (all of it when
    // no other call of the engine is under way), until a run waits.
    void RunPending(PendingRun first);
    void DoPending(PendingRun work);
    void RunFired(const std::string& actions, const RunContext& context, EventChainRef link);
    void StopEndlessChain(bool endRunsUnderWay);
    // Scans and runs asked for now are the last thing the running run does:
    // they are put off until it is over, in Message.pendingRuns at
    // laterRunsAt_, so a chain of events runs one link after the other
    // instead of one inside the other.
    bool scansAfterRun_ = false;
    std::size_t laterRunsAt_ = 0;
    EventChainRef runningLink_;
    int liveEngineCalls_ = 0;
    std::uintptr_t engineStackStart_ = 0;
    EventChains eventChains_;

    // --- Player stats (player/) ---
    void UpdateStats();
    void CheckForDeath();
    // Tells the player he has died, whether on the map or in a lost battle:
    // the progress since the last save is gone, and he is told so.
    void ShowDeathNotice();
    // Ends what belonged to the game in play: its clocks and the walk
    // animation, its event runs with their queues, and every part of it
    // still open (a battle, every frame of GameFrames, a waiting level-up,
    // the character window), windows and state alike. The game after it (or
    // the intro) gets a new number, and starts with the window free.
    void EndGameInPlay();
    // A frame of this window that belongs to the game in play, with the
    // entry of the window's block it holds open while shown.
    struct GameFrame {
        QWidget* frame;
        Blocker block;
    };
    // Every such frame: the message, prompt and shop frames, the journal,
    // the inventory with its Un-Equip Area, the stats, the ground and the
    // New Game frame. Each ends with its game.
    std::vector<GameFrame> GameFrames() const;
    void CheckForLevelUp();

    // --- Stats panel, carried items, inventory frame (player/) ---
    // (player/main_panels.cpp builds the controls; main_stats.cpp,
    // main_level_checks.cpp, main_items.cpp, main_pickup.cpp run them)

    // Builds the side panel, "Player Stats" and "Player Inventory"; called by
    // the constructor.
    void BuildPlayerPanels();
    void bonusqualitiesbox_Click();
    void lstPItems_Click();
    void lstpspells_Click();
    void cmdpinventclose_Click();

    // The side panel right of the map view.
    std::array<QLabel*, 7> lbllabel{};   // "Name:" ... "Player Items:"
    std::array<QLabel*, 3> lblPStats{};  // name, race, gold
    QFrame* Picture2 = nullptr;  // the box of the hit-point bar HPInd
    QFrame* Picture1 = nullptr;  // the box of the skill-point bar SPInd
    QFrame* Picture3 = nullptr;  // the box of the experience bar ExpInd
    QFrame* HPInd = nullptr;
    QFrame* SPInd = nullptr;
    QFrame* ExpInd = nullptr;
    QListWidget* lstPItems = nullptr;  // the carried items, Name(uses)
    std::array<QLabel*, 2> lblItems{};  // "(U)se Item", "(D)rop Item"

    // "Player Stats": a caption in lblplayerstats before each value label of
    // plabels (same index; 17 to 22 share the one "Durability:" heading).
    std::array<QLabel*, 29> plabels{};
    std::array<QLabel*, 29> lblplayerstats{};
    QLabel* Label6 = nullptr;  // "Days Passed:"
    QPushButton* cmdpstatsclose = nullptr;  // "(C)lose"

    // "Player Inventory", equipment side: the lists and labels are laid out
    // here and filled by UpdateStats; the equipment commands, their details
    // and the Un-Equip Area are player/main_equipment.cpp's.
    QListWidget* inventorylistbox = nullptr;   // "Player Equipment"
    QListWidget* bonusqualitiesbox = nullptr;  // "Bonus Qualities:"
    std::array<QLabel*, 5> lblinventory{};     // 1 power, 3 special, 4 where it is used
    std::array<QLabel*, 4> lbluseitem{};       // 1 "(D)rop", 2 "(E)quip", 3 "(U)n-Equip"
    // Skills side and the frame's close command.
    QListWidget* lstpspells = nullptr;  // "Player Skills:"
    std::array<QLabel*, 3> Label5{};    // "SP Needed:", "Estimates:", "Min. Skill Level:"
    QLabel* lblmpneeded = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblminsp = nullptr;
    QPushButton* cmdpinventclose = nullptr;  // "(C)lose"
    // The shop's gold line "$" gold: made by the shop's trading frame,
    // written by UpdateStats once it exists.
    QLabel* lblyourgold = nullptr;

private:
    // PlayerItems as lstPItems last listed it; nothing when the list must be
    // rebuilt whatever PlayerItems holds (it was emptied behind its back).
    std::optional<std::string> ShownItems = std::string();

public:

    // --- Equipment and shops (player/) ---
    // (player/main_equipment.cpp, player/main_shop.cpp)

    // The Shop action (code 4) of an event run: ShopData is the action's
    // data, articles "%" can repair "%" can sell "%" can buy "%" name "%"
    // greeting "%" keeper's picture. Fills and shows the greeting frame,
    // plays "shop.wav" and makes the run wait (unloaded and eventinuse set,
    // finact cleared); the run's later actions are the caller's to queue.
    // False when the keeper's picture is missing: the "Shop Error" notice
    // is shown instead, and eventinuse and finact keep their values.
    bool OpenShop(const std::string& ShopData);
    // Refills the shop's two lists.
    void RedrawShop();
    // A click in the shop's goods (0) or the player's goods (1): the quote.
    void lstbusiness_Click(int Index);
    // A line of the carried equipment was selected: its details.
    void inventorylistbox_Click();
    // Takes off the piece worn in the slot named by the Un-Equip button's
    // caption ("(W)eapon", "(A)rmour", ...).
    void UnEquipStuff(const std::string& Article);
    // The Un-Equip area, the equipment commands' handlers and the two shop
    // frames (with lblyourgold); called by the constructor.
    void BuildEquipmentAndShopControls();

    QFrame* unequipframe = nullptr;            // "Un-Equip Area"
    std::array<QPushButton*, 6> cmdunequip{};  // "(W)eapon" ... "(G)loves"
    QPushButton* cmdcloseunequip = nullptr;    // "(C)ancel"
    QFrame* ShopFrame = nullptr;               // the shop's greeting
    QFrame* opframe = nullptr;                 // "Buy/Sell/Repair"
    std::array<QPushButton*, 8> lblshop{};     // the shop's commands (flat); 4 the shop's name
    std::array<QListWidget*, 2> lstbusiness{}; // 0 the shop's goods, 1 the player's goods
    QPlainTextEdit* txtshopmessage = nullptr;  // the greeting
    QPlainTextEdit* txtcomment = nullptr;      // the keeper's comment
    platform::PictureBox* picstoreguy = nullptr;
    platform::PictureBox* picstoreguy1 = nullptr;

    // The last quote: the shop article (without its leading grave accent),
    // the player's good selected, and what selling and repairing it fetch.
    std::string QuotedArticle;
    std::string SelectedOwnGood;
    double SellQuote = 0;
    double RepairQuote = 0;
    // Forgets the last quote and selection: each shop trades only on its own.
    void ClearShopQuote();

    // --- Controls ---
    QMenuBar* menuBar = nullptr;
    QMenu* mnuMain = nullptr;
    QAction* mnuMainSave = nullptr;  // "(S)ave Character"
    QMenu* mnuHelp = nullptr;

    platform::PictureBox* picBG = nullptr;         // the window's background picture
    platform::PictureBox* background = nullptr;    // the visible map view
    platform::PictureBox* framecapture = nullptr;  // the frozen view while a map loads
    platform::Picture totallevel;                  // the map view's off-screen buffer
    platform::Picture nightoriginal;               // the night shading picture

    QFrame* introframe = nullptr;
    QFrame* optionsframe = nullptr;
    QCheckBox* chkMusic = nullptr;   // "Play Music"
    QCheckBox* chkSounds = nullptr;  // "Play Sounds"
    QFrame* inventoryframe = nullptr;
    QFrame* PlayerInfoFrame = nullptr;

    platform::SequencerDevice mvmid;

    platform::Timer AniTimer;    // 200 ms walk animation and redraw
    platform::Timer NPCWander;   // 300 ms NPC movement
    platform::Timer daynight;    // 60000 ms day and night clock
    PopupWatch popupdisplay;     // 1 ms watch of the notice

    // ===== Start-up, intro, menus, exit, new game, saved games =====
    // (state/main_startup.cpp, main_menus.cpp, main_newgame.cpp, main_savegame.cpp)

    // Start-up: the window's load, the intro and its timer.
    void Form_Load();
    void StartIntro();
    void introtimer_Timer();
    void lblshowatstart_Click(int Index);
    void mvmid_Done(int notifyCode);
    void Form_Activate();
    void background_Click();  // also introframe, lblintromsg and picBG

    // Menus and the options frame.
    void mnuMainNew_Click();
    void mnuMainSave_Click();
    void mnuMainLoad_Click();
    void mnuMainCreateCustom_Click();
    void mnuMainPlayCustom_Click();
    void mnuMainOptions_Click();
    void cmdDone_Click();
    void mnuMainBattle_Click();
    void mnuHelpAbout_Click();
    void mnuMainExit_Click();
    // Closing the window by its close box: the exit question; false keeps
    // the window open.
    bool Form_Unload();

    // New game and the vantor list.
    void UpdateVantors();
    void lstVantors_Click();
    void lblNG_Click(int Index);
    // style 0: the vantor's start map; style 1: the custom level
    // `customLevel` (a stored map path, chosen in the "Play Custom Level"
    // dialog), with the default lists.
    void PlayGame(int style, const std::string& customLevel = {});
    // The "Play Custom Level" dialog: the chosen map's stored path, or
    // nothing when it was cancelled, refused or the command no longer acts.
    std::optional<std::string> ChooseCustomLevel();
    // Loads the character window afresh and fills it with the vantor's
    // races, stats and name rules, as a new game prepares it, the vantor's
    // settings taken; false (with a notice) when a saved game could not keep
    // the vantor's paths.
    bool PrepareCharacterWindow(const VantorRecord& vantor);
    // Loads the character window afresh, fills it from the vantor and shows
    // it; the vantor settings stay as they are (the window after a death).
    void ShowCharacterWindow(const VantorRecord& vantor);

    // Saved games.
    void SaveGame();
    void OpenGame();

    // Holds the game while work of this window hands the event loop its turn
    // (the read of the vantor list): made before the work, gone as soon as it
    // returns. A dialog's own loop holds the game the same way, whichever
    // window shows it (the dialogs tell the window, see HoldGame).
    class GameHold {
    public:
        explicit GameHold(Main& main);
        ~GameHold();
        GameHold(const GameHold&) = delete;
        GameHold& operator=(const GameHold&) = delete;

    private:
        Main& main_;
    };
    // The game holds from HoldGame until as many ReleaseGame have come.
    // Meanwhile no clock of the game advances (the walk animation, the NPCs,
    // day and night, the tune loop's hand-over), no key, menu command or
    // click of the game window acts and no event runs; what came due
    // meanwhile goes on once the last hold is gone, in the game that was held.
    void HoldGame();
    void ReleaseGame();

    // Entries 1 to 10 the intro lines; 11 stays empty.
    std::array<std::string, 12> IntroLines;
    int intromsgnum = 1;
    platform::Timer introtimer{{}, 4500, false};  // one intro line per tick

    QAction* mnuMainNew = nullptr;
    QAction* mnuMainLoad = nullptr;
    QAction* mnuMainCreateCustom = nullptr;
    QAction* mnuMainPlayCustom = nullptr;
    QAction* mnuMainOptions = nullptr;
    QAction* mnuMainBattle = nullptr;
    QAction* mnuMainExit = nullptr;
    QAction* mnuHelpAbout = nullptr;

    QLabel* lblintromsg = nullptr;
    std::array<QLabel*, 8> lblshowatstart{};  // 0..3 the choices, 4..7 their grey shadows
    std::array<QRadioButton*, 3> optmessage{};  // "Type Message", "Paste Message", "Both"
    QPushButton* cmdDone = nullptr;

    QFrame* NewGameFrame = nullptr;
    QListWidget* lstVantors = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    std::array<QLabel*, 2> lblNG{};  // "(P)lay Game", "(C)ancel"

    // Windows of later parts of the game that this window opens or asks.
    // Each is empty until that window exists; the game window then goes
    // without it.
    struct LaterWindows {
        std::function<void()> loadCreators;     // show and hide the creators window (reads the lists)
        std::function<void()> openLevelEditor;  // show the level editor modeless, with the focus
        std::function<bool()> keepLevelEditorLog;   // writes the editor's comment log at the exit; false stays
        std::function<bool()> levelEditorMayClose;  // asks about an unsaved level; false keeps running
        std::function<QWidget*()> battleWindow;     // the battle window while it exists
        std::function<void()> closeBattle;          // closes the battle window of a game that ended
    };
    LaterWindows later;
    // Ends the program at once (the exits); tests replace it.
    std::function<void()> EndProgram;

private:
    void BuildStartControls();
    // The second half of the map entry: puts a level built aside in place,
    // starts the map's timers and tune, and opens its enter message and
    // "Player Enters" events. A new game and a load enter their first map
    // through it with the level they checked beforehand.
    void EnterBuiltMap(MapEntryPlan&& plan);
    // The exits' last steps: the comment log, the MIDI device, the display
    // mode, the end. False when a question of the level editor's (unsaved
    // work, a comment log it could not write) kept it running.
    bool LeaveProgram();
    // Stops what the game or intro being left runs: the NPC and day clocks
    // (and the walk animation), the intro, the waiting event run.
    void LeavePlay(bool stopAnimation);
    // Asks the game in play whether a menu command acts now; a refusal for
    // an open part of the game shows its notice.
    bool CommandActs(GameCommand command);
    // Asks again once the command's dialog has returned, for the game it was
    // given for; a refusal says why unless a notice on screen already does.
    bool StillActsAfterDialog(GameCommand command, std::uint64_t givenFor);
    // Tells HoldGame and ReleaseGame of every dialog's own loop.
    void InstallModalLoopHold();
    std::unique_ptr<platform::ModalLoopWatch> modalLoopHold_;
    // What the held game owes once its hold is gone: the day clock's minute
    // under way and a tune that ended meanwhile.
    bool dayNightHeld_ = false;
    bool tuneHandOverDue_ = false;
    std::uint64_t heldGame_ = 0;
    // The commands never blocked ("(B)attle Arena!", About, the exit and the
    // close box) given while the game held, in the order given: each acts
    // once, after the last hold is gone.
    std::vector<GameCommand> commandsAfterHold_;
    bool commandsAfterHoldPosted_ = false;
    void RunCommandsAfterHold();
    // The vantor records of the list box, line by line.
    std::vector<std::string> vantorRecords_;
    // Set once an exit has ended the program, so no wait keeps it alive.
    bool programEnding_ = false;

    // The notice was closed: its block ends.
    void PopupClosed();
};

}  // namespace mv
