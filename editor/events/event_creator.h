#pragma once
// The event editor window EventCreator: the level's event list, the editor
// of one event with its conditions and actions, and the small frames over
// it. One instance for the life of the program, without a title bar; it is
// opened from the level editor and shows one frame at a time, sized to that
// frame and centred over the level editor. The rules live in
// EventEditState and the plain modules beside it.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "editor/events/event_edit_state.h"
#include "editor/events/level_event_list.h"
#include "editor/events/object_steps.h"
#include "platform/ui/entry_list.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace mv {

class LevelMaker;

class EventCreator : public QWidget {
public:
    explicit EventCreator(LevelMaker& editor);
    ~EventCreator() override;

    // The one window, made the first time anything touches it.
    static EventCreator& Get();
    static EventCreator* Existing();

    EventEditState edit;

    void ResetEventCreator();
    void DrawEvents();
    void SyncEvents();
    void RedrawIfs();
    void DrawActions();
    void FitTo(QWidget* frame);

    // The level editor's commands on this window.
    void ShowEventList();   // the "Events" menu
    void PrepareInsert();   // Insert Event
    void TilePicked(int x, int y);

    // Handlers, named as the buttons are.
    void cmdcreate_Click();
    void cmdedit_Click();
    void cmdremove_Click();
    void cmdundoremove_Click();
    void cmdMoveEvent_Click(int Index);
    void cmdclose_Click();
    void cmddoneevent_Click();
    void cmdcancelevent_Click();
    void cmdsetptt_Click();
    void cmdLAL_Click();
    void eventactops_Click(int Index);
    void cmdaddif_Click();
    void cmdokflag_Click();
    void cmdcancelflag_Click();
    void cmdremoveif_Click();
    void cmdsaveevent_Click(int Index);
    void cmdaddevent_Click();
    void cmdactions_Click(int Index);
    void cmdcancelactions_Click();
    void cmdeditevent_Click();
    void cmdremoveevent_Click();
    void cmdMoveAction_Click(int Index);

    // The action editors' OK and Cancel.
    void cmdokvar_Click();
    void cmdokmessage_Click();
    void cmdokwarp_Click();
    void cmdbrowsewarp_Click();
    void cmdMM_Click(int Index);
    void cmdJE_Click(int Index);
    void cmdGUI_Click(int Index);
    void cmdMoveSel_Click(int Index);
    void cmdMove_Click(int Index);
    void cmdCombat_Click(int Index);
    void cmdshop_Click(int Index);
    void addarticlelist_Click();
    // The selected enemy becomes the list's tool tip (none: no tip).
    void lstEnemies_Click();
    void UpdateOM();
    void DrawCombat(const std::string& storedEnemy = {});
    void RedrawShop();
    void ResetArticles();

    // --- Frames and controls ---
    QGroupBox* eventlistframe = nullptr;
    platform::EntryList* lsteventlist = nullptr;
    QPushButton *cmdcreate = nullptr, *cmdedit = nullptr, *cmdremove = nullptr, *cmdundoremove = nullptr,
                *cmdclose = nullptr;
    std::array<QPushButton*, 2> cmdMoveEvent{};

    QGroupBox* eventcreatorframe = nullptr;
    QLineEdit* txteventname = nullptr;
    std::array<QRadioButton*, 3> eventactops{};
    QPushButton* cmdsetptt = nullptr;
    std::array<QLabel*, 5> eventlabels{};
    QListWidget* lstif = nullptr;
    QPushButton *cmdaddif = nullptr, *cmdremoveif = nullptr;
    QListWidget* lstevents = nullptr;
    QPushButton *cmdaddevent = nullptr, *cmdeditevent = nullptr, *cmdremoveevent = nullptr;
    std::array<QPushButton*, 2> cmdMoveAction{};
    QPushButton *cmddoneevent = nullptr, *cmdcancelevent = nullptr;
    std::array<QPushButton*, 2> cmdsaveevent{};

    QGroupBox* addifframe = nullptr;
    QLineEdit *txtflagname = nullptr, *txtflagvalue = nullptr;
    std::array<QRadioButton*, 6> ifops{};

    QGroupBox* actionsframe = nullptr;
    std::array<QPushButton*, 11> cmdactions{};

    QGroupBox* ChangeVarFrame = nullptr;
    QLineEdit *txtvarname = nullptr, *txtvarvalue = nullptr;
    std::array<QRadioButton*, 3> varops{};

    QGroupBox* MessageFrame = nullptr;
    QLineEdit* txtmessagesource = nullptr;
    QPlainTextEdit* txtmessage = nullptr;

    QGroupBox* WarpFrame = nullptr;
    QLineEdit* txttarglev = nullptr;
    std::array<QLineEdit*, 2> txttargxy{};

    QGroupBox* MMFrame = nullptr;
    std::array<QRadioButton*, 2> optMM{};
    std::array<QLineEdit*, 2> txtMM{};

    QGroupBox* JEframe = nullptr;
    std::array<QLineEdit*, 3> txtJE{};

    QGroupBox* GUIFrame = nullptr;
    QLineEdit* txtAMessage = nullptr;
    QListWidget* lstAnswers = nullptr;
    QGroupBox* NAFrame = nullptr;
    std::array<QLineEdit*, 2> txtAnswer{};

    QGroupBox* MoveFrame = nullptr;
    QComboBox* txtObjName = nullptr;
    std::array<QListWidget*, 2> lstMoveActs{};
    QLineEdit* txtDelay = nullptr;
    StepList steps;

    QGroupBox* CombatFrame = nullptr;
    QListWidget* lstEnemies = nullptr;
    QLineEdit *txtPDeath = nullptr, *txtPLife = nullptr;

    QGroupBox* ShopFrame = nullptr;
    QListWidget* articlelist = nullptr;
    std::array<QCheckBox*, 3> chkops{};
    QLineEdit *txtshopname = nullptr, *txtwelcome = nullptr;
    QGroupBox* addarticleframe = nullptr;
    std::array<QRadioButton*, 3> optarticle{};
    QListWidget* addarticlelist = nullptr;
    QLineEdit *txtprice = nullptr, *txtarticlecom = nullptr;

    // The enemy keys and the three article lists (equipment, items, skills)
    // as the creators window lists them; the records behind the articles.
    std::vector<std::string> enemyKeys;
    std::array<std::vector<std::string>, 3> articleLines;
    std::array<std::vector<std::string>, 3> articleRecords;

private:
    LevelMaker& editor_;
    // The level's events as the list shows them, kept split between clicks.
    LevelEventList levelEvents_;
    // How often levelEvents_ had read the whole text when the list was
    // last filled: a later reading means the list may show another text.
    std::uint64_t shownReadings_ = 0;
    // After a command changed the entries it names: what DrawEvents would
    // show, with `select` selected (DrawEvents itself when the text was read
    // afresh or an entry needs a row of its own height).
    void EntriesChanged(std::initializer_list<int> changedRows, int select);
    bool FitsUniformRows(const std::string& entry) const;
    void BuildListFrame();
    void BuildCreatorFrame();
    void BuildActionFrames();
    void BuildMoreActionFrames();
    QGroupBox* ActionFrame(const char* caption, int w, int h);
    void OpenActionFrame(EventFrame frame);
    void CloseActionFrames();
    void FillActionEditor(const ActionData& data);
    void Store(const ActionData& data);
    void ReadContentLists();
    bool Refused(const std::string& text, int place);
    // A file chosen with the level editor's common dialog (an open dialog
    // starting in the program folder's `startFolder`), as its stored path;
    // nothing when cancelled, or when the file lies outside the program
    // folder (then `refusal` is shown).
    std::optional<std::string> ChooseStoredFile(const char* title, std::string_view startFolder, const char* filter,
                                                const char* refusal);
};

}  // namespace mv
