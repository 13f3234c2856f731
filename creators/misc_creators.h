#pragma once
// The creators window MiscCreators: one window whose pages are the content
// creators (items, equipment with its bonus editor and picture panel,
// skills; the enemy creator is a page of it too once it is built) and the
// level editor's NPC editor. One page shows at a time; OpenScreens widens a page into its
// edit state and narrows it back. The window is loaded hidden when Morvane
// starts, so the four lists are read before any tool opens, and it is only
// hidden and shown afterwards.
//
// Methods are defined by page: misc_creators.cpp (window, lists, page
// switch), misc_creators_items.cpp, misc_creators_equip.cpp,
// misc_creators_skills.cpp, misc_creators_npcs.cpp. The rules are the plain
// classes of creators/.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "creators/content_lists.h"
#include "creators/enemy_rules.h"
#include "creators/list_editing.h"
#include "creators/list_rows.h"
#include "creators/screen_animation.h"
#include "platform/graphics/picture.h"
#include "platform/system/timer.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace mv {

class Main;

namespace platform {
class EntryList;
class PictureBox;
}

class MiscCreators : public QWidget {
    Q_OBJECT

public:
    explicit MiscCreators(QWidget* parent = nullptr);
    ~MiscCreators() override;

    // The one creators window, made (and loaded) the first time it is used.
    static MiscCreators& Get();
    static MiscCreators* Existing();

    // --- Public state other windows read and write ---
    CurrentListFiles files;
    std::string& LEnPath = files.LEnPath;
    std::string& LEquipPath = files.LEquipPath;
    std::string& LItemPath = files.LItemPath;
    std::string& LSkillPath = files.LSkillPath;

    // --- Window (misc_creators.cpp) ---
    // Unless a battle runs: the four lists read, the first equipment type chosen.
    void Form_Load();
    void ResetMiniScreens();
    bool InputChecker(std::string_view msgtocheck) const { return mv::InputChecker(msgtocheck); }
    // Starts the page switch; the steps run on the window's timer and the
    // page's final settings are made after the last one. Page commands are
    // refused until it has ended.
    void OpenScreens(const std::string& screen);
    bool Animating() const { return animating_; }
    void UpdateLists(int Num);
    void cmdclose_Click();

    // The level editor's Tools menu opens a page through this: the page's
    // frame shown, the window sized to it and centred over the editor,
    // LevelMaker.setting set.
    void OpenPage(CreatorPage page);
    // Each page's Close: frame and window hidden, the level editor free and
    // focused again.
    void ClosePage(QWidget* frame);

    // The choosers filled by list reads: the enemy creator's reward chooser
    // (artequip, sorted) and the level editor's pile chooser (lstNP(1)). They
    // show the lists as last read. Their list boxes belong to the enemy
    // creator and the pile editor; ChoosersChanged tells those pages to show
    // the new entries.
    std::vector<std::string> RewardChoices() const { return choosers_.RewardChoices(); }
    std::vector<std::string> PileChoices() const { return choosers_.PileChoices(); }
    void ClearRewardChoices() { choosers_.Clear(); }
    std::function<void()> ChoosersChanged;

    // True while one of the small panels (the equipment picture, and the
    // enemy creator's) is open.
    bool SubPanelOpen = false;

    // --- Item creator (misc_creators_items.cpp) ---
    void cmdCItems_Click(int Index);
    void RedrawItems();
    void RedrawReqs();
    std::string ItemReqs;
    bool EditingItem = false;
    std::string EditedItemName;

    QGroupBox* CreateItemFrame = nullptr;
    platform::EntryList* lstCItems = nullptr;
    std::array<QPushButton*, 13> cmdCItems{};
    std::array<QLineEdit*, 5> txtICInput{};
    QListWidget* lstReq = nullptr;
    std::array<QCheckBox*, 2> chkItems{};
    QGroupBox* ARFrame = nullptr;

    // --- Equipment creator and bonus editor (misc_creators_equip.cpp) ---
    void cmdcreatequip_Click();
    void cmdeditequip_Click();
    void cmddoneequip_Click();
    void cmdcancelequip_Click();
    void cmdremoveequip_Click();
    void cmdundoequipremove_Click();
    void cmdcloseeq_Click();
    void cmdEquipLoad_Click();
    void cmdEquipSave_Click();
    void cmdsetequippic_Click();
    void cmdbrowse2_Click();
    void cmdequippicclear_Click();
    void lstequiptype_Click();
    void RedrawEquips();
    void cmdaddbonus_Click();
    void cmdeditbonus_Click();
    void cmdrembonus_Click();
    void bonusop_Click(int Index);
    void cmddonebonus_Click();
    void cmdcancelbonus_Click();
    void ResetBonusScreen();

    bool EditingEquip = false;
    std::string EditedEquipKey;
    std::string EquipBonuses;
    std::string EquipPicturePath;
    std::string RemovedEquip;
    int ChosenBonusKind = 0;
    bool EditingBonus = false;
    std::string EditedBonusName;

    QGroupBox* EquipFrame = nullptr;
    platform::EntryList* lstcurequip = nullptr;
    QPushButton* cmdcreatequip = nullptr;
    QPushButton* cmdeditequip = nullptr;
    QPushButton* cmdremoveequip = nullptr;
    QPushButton* cmdundoequipremove = nullptr;
    QPushButton* cmdcloseeq = nullptr;
    QPushButton* cmdEquipLoad = nullptr;
    QPushButton* cmdEquipSave = nullptr;
    QLineEdit* txtequipname = nullptr;
    QListWidget* lstequiptype = nullptr;
    QLineEdit* txtequipvalue = nullptr;
    QLineEdit* txtequipdurability = nullptr;
    QListWidget* lstbonuses = nullptr;
    QPushButton* cmdaddbonus = nullptr;
    QPushButton* cmdeditbonus = nullptr;
    QPushButton* cmdrembonus = nullptr;
    QPushButton* cmdsetequippic = nullptr;
    QPushButton* cmddoneequip = nullptr;
    QPushButton* cmdcancelequip = nullptr;
    QGroupBox* bonusframe = nullptr;
    QLineEdit* txtbonusname = nullptr;
    QLineEdit* txtchanged = nullptr;
    std::array<QRadioButton*, 8> bonusop{};
    QPushButton* cmddonebonus = nullptr;
    QPushButton* cmdcancelbonus = nullptr;
    QGroupBox* equippicframe = nullptr;
    platform::PictureBox* picequip = nullptr;
    platform::Picture picshowequip;
    QPushButton* cmdbrowse2 = nullptr;
    QPushButton* cmdequippicclear = nullptr;
    QPushButton* cmdclose = nullptr;

    // --- Skill creator (misc_creators_skills.cpp) ---
    void cmdcreatespell_Click();
    void cmdeditspell_Click();
    void cmddonespellcreate_Click();
    void cmdcancelspellcreate_Click();
    void cmdremovespell_Click();
    void cmdclosespell_Click();
    void cmdSkillLoad_Click();
    void cmdSkillSave_Click();
    void RedrawSkills();
    bool EditingSkill = false;
    std::string EditedSkillKey;

    QGroupBox* CreateSpellFrame = nullptr;
    platform::EntryList* spelllistbox = nullptr;
    QPushButton* cmdcreatespell = nullptr;
    QPushButton* cmdeditspell = nullptr;
    QPushButton* cmdremovespell = nullptr;
    QPushButton* cmdclosespell = nullptr;
    QPushButton* cmdSkillLoad = nullptr;
    QPushButton* cmdSkillSave = nullptr;
    QPushButton* cmddonespellcreate = nullptr;
    QPushButton* cmdcancelspellcreate = nullptr;
    std::array<QLineEdit*, 6> spellstats{};
    std::array<QRadioButton*, 3> spellop{};

    // --- NPC editor (misc_creators_npcs.cpp); the list is the level
    // editor's LevelNPCs ---
    void cmdNPCs_Click(int Index);
    void chkNPC_Click(int Index);
    void opPaste_Click(int Index);
    void txtNPC_Change(int Index);
    void RedrawNPCS();
    // The level editor's map click in NPC mode: the page opens (from the
    // Insert menu) or comes back (after "Set Location") with the cell.
    void NPCLocationPicked();
    bool EditingNPC = false;
    std::string EditedNPCText;

    QGroupBox* NPCFrame = nullptr;
    QListWidget* lstNPCs = nullptr;
    std::array<QPushButton*, 9> cmdNPCs{};
    std::array<QLineEdit*, 5> txtNPC{};
    std::array<QCheckBox*, 6> chkNPC{};
    std::array<QRadioButton*, 2> opPaste{};
    QLabel* lblNPCCoord = nullptr;

    // --- Enemy list and enemy creator (misc_creators_enemies.cpp) ---
    // The level editor's "Enemy Creator": `enemyList` (just read from the
    // current enemy list file) becomes the list, the reward chooser is
    // refreshed and the window opens on the enemy list page.
    // `read`: the enemy list file as it was read.
    void ShowEnemyList(const std::string& enemyList, const HeldFile& read);
    // The level editor cleared its level (its load, New Map, Load Map): the
    // enemy creator page returns to its empty state, an edit under way
    // ending as the page's Cancel ends it, and "Undo Remove" to its start.
    void LevelCleared();
    void RedrawEnemies();
    void cmdlistenemadd_Click();
    void cmdlistenemedit_Click();
    void cmdlistenemremove_Click();
    void cmdundoremove_Click();
    void cmdEnLoad_Click();
    void cmdEnSave_Click();
    void cmdclosemons_Click();
    void cmddoneencreate_Click();
    void cmdcancelencreate_Click();
    void enemylistbox_Click(int Index);
    void Enemyops_Click(int Index);
    void cmdenaddspell_Click();
    void cmdaddspell_Click();
    void cmdcanceladdspelllist_Click();
    void cmdenremovespell_Click();
    void cmdaddarticle_Click();
    void chancechanger_Change();
    // The reward chance `chancechanger` stands at, 1 to 100.
    int Chance() const;
    void SetChance(int chance);
    void cmdokartequip_Click();
    void cmdcancelartequip_Click();
    void cmdremovearticle_Click();
    void cmdopenpic_Click();
    void cmdbrowsepic_Click();
    void cmdclearpic_Click();
    void cmdclosepic_Click();

    EnemyEditState enemy;    // the enemy on the creator page
    EnemyListUndo enemyUndo;

    QGroupBox* EnemyListFrame = nullptr;
    platform::EntryList* lstEnemList = nullptr;
    QPushButton* cmdEnLoad = nullptr;
    QPushButton* cmdEnSave = nullptr;
    QPushButton* cmdundoremove = nullptr;
    QPushButton* cmdlistenemadd = nullptr;
    QPushButton* cmdlistenemremove = nullptr;
    QPushButton* cmdlistenemedit = nullptr;
    QPushButton* cmdclosemons = nullptr;
    QGroupBox* CreateEnemyFrame = nullptr;
    std::array<QLineEdit*, kEnemyBoxCount> enemystats{};
    std::array<QListWidget*, 2> enemylistbox{};  // the class list, the enemy's skills
    QCheckBox* chkpflee = nullptr;
    QPushButton* cmdopenpic = nullptr;
    std::array<QRadioButton*, 3> Enemyops{};
    QGroupBox* enemyspellcreateframe = nullptr;
    QPushButton* cmdenaddspell = nullptr;
    QPushButton* cmdenremovespell = nullptr;
    QListWidget* rewardslist = nullptr;
    QPushButton* cmdaddarticle = nullptr;
    QPushButton* cmdremovearticle = nullptr;
    QPushButton* cmddoneencreate = nullptr;
    QPushButton* cmdcancelencreate = nullptr;
    QGroupBox* addspellframe = nullptr;
    platform::EntryList* addspelllist = nullptr;
    QPushButton* cmdaddspell = nullptr;
    QPushButton* cmdcanceladdspelllist = nullptr;
    QGroupBox* addarticleframe = nullptr;
    platform::EntryList* artequip = nullptr;  // the reward chooser; rewardRows_ keeps each row's kind
    QScrollBar* chancechanger = nullptr;
    QLabel* lblchance = nullptr;
    QPushButton* cmdokartequip = nullptr;
    QPushButton* cmdcancelartequip = nullptr;
    QGroupBox* enemypicframe = nullptr;
    platform::PictureBox* enemypicture = nullptr;
    QPushButton* cmdclearpic = nullptr;
    QPushButton* cmdbrowsepic = nullptr;
    QPushButton* cmdclosepic = nullptr;

    // The enemy creator's growing frames, rested by ResetMiniScreens; made
    // by the enemy creator's page.
    QWidget* enemyweaponcreateframe = nullptr;
    QWidget* rewardsframe = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The window manager's close: the open page closes as its Close does, so
    // the level editor is not left thinking a tool is open.
    bool CloseOpenPages();
    void BuildItemPage();
    void BuildEquipPage();
    void BuildSkillPage();
    void BuildNPCPage();
    // The NPC page after its switch: list side locked while wide, the
    // editing area emptied when narrowed.
    void NPCScreenSettled(bool widen);
    int chosenEquipType_ = -1;  // the type row the equipment picture was chosen for

    void BuildEnemyPages();
    // The enemy creator: the page shows the enemy state; the reward chooser
    // shows the articles of the last list reads (filled when its box opens);
    // the picture box shows the stored picture.
    void ShowEnemy();
    void ShowRewardChoices();
    void ShowEnemyPicture();
    void ResetEnemyCreator();
    // The window sized to a page frame plus `marginTwips` and centred over
    // the level editor.
    void FitToPage(QWidget* frame, int marginTwips);
    // A failure in the middle of a command: the request to report it, then
    // the system's text.
    void ErrorReport(const std::string& error);
    QWidget* PageFrame(CreatorPage page) const;
    // The box that takes the keys when a page's edit area opens.
    QWidget* EditAreaFocus(CreatorPage page) const;
    // Steps of the running page switch, and its end.
    void AnimationTick();
    void ScreenSettled(const ScreenPlan& plan);
    void ShowGeometry();
    // Writes a changed list to its current file and then takes it; false
    // (after the notice) when the file could not be written.
    bool CommitList(ContentListKind kind, const std::string& text);
    // Load and "Save as..." of a list page.
    bool LoadList(ContentListKind kind, const char* title, const char* folder);
    void SaveList(ContentListKind kind, const char* title, const char* folder);
    // Shows a notice titled "Morvane" with an OK button.
    void Notice(const std::string& text);
    // UpdateLists without the choosers: the list read, its page's list box
    // and its entries in the choosers brought up to date.
    void ReadList(ContentListKind kind);
    // The reward chooser and the level editor's pile chooser shown as the
    // last reads left them, and ChoosersChanged told. A load reads three
    // lists and shows the choosers once.
    void ShowChoosers();
    void ClearEquipEditArea();
    // The program selects a type (row -1: none) as a click on it would.
    void SelectEquipType(int row);
    // lstbonuses shows the names of EquipBonuses.
    void ShowBonusNames();
    void ShowEquipPreview(bool browsed);

    bool loaded_ = false;
    bool animating_ = false;
    // Each page's state as its last switch left it: wide (its edit area
    // open) or narrow, by CreatorPage.
    std::array<bool, 5> pageWide_{};
    bool PageWide(CreatorPage page) const { return pageWide_[static_cast<std::size_t>(page)]; }
    ScreenPlan plan_{};
    ScreenGeometry geometry_{};
    platform::Timer animation_;
    ChooserLists choosers_;
    // What the list boxes of the four lists and the skill picker show, so a
    // change moves only the rows that changed.
    ListRows equipRows_{true};
    ListRows skillRows_{true};
    ListRows enemyRows_{false};
    ListRows itemRows_{false};
    ListRows skillPickerRows_{true};
    // The kind of each of the reward chooser's rows (artequip), and
    // whether a read changed the choosers' entries since they were shown.
    std::vector<ArticleKind> rewardRows_;
    bool rewardChoicesChanged_ = true;
};

// A label and a push button placed on a page (pixels).
QLabel* AddCaption(const char* text, QWidget* parent, int x, int y, int w);
QPushButton* AddButton(const char* text, QWidget* parent, int x, int y, int w, int h = 22);
// Puts the controls of a page that lie right of `fromX` (its edit area) into
// one container at that place, so they are shown as the page widens.
void GatherEditArea(QWidget* frame, int fromX);
// Fills a list box with entries (Windows-1252 texts).
void FillList(QListWidget* list, const std::vector<std::string>& entries);
void FillList(platform::EntryList* list, std::vector<std::string> entries);
// Shows the entries of list text `text` in a list box whose rows `rows`
// keeps: only the rows that changed are moved, and the box is left as a
// refill leaves it (nothing chosen, scrolled to its top).
void ShowList(platform::EntryList* list, ListRows& rows, ContentListKind kind, std::string_view text);
// The selected entry's text, empty when none.
std::string SelectedEntry(const QListWidget* list);
std::string SelectedEntry(const platform::EntryList* list);
void SetBoxText(QLineEdit* box, std::string_view text);

// Connects the game window's start-up to the creators window: it is made and
// loaded, hidden, as the game window loads.
void ConnectCreators(Main& game);
// The level editor's ways to the creators' lists and the NPC page
// (part of ConnectCreators).
void ConnectEditorHooks();

}  // namespace mv
