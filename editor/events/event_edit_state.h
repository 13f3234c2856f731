#pragma once
// The event editor's working state and its rules, without a window: the
// event being composed, whether Done replaces an edited event, the small
// frame open over the editor (busy), the action being edited, the event
// kept for Undo Remove and the shop editor's scratch.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/events/level_event_list.h"
#include "formats/action_records.h"
#include "formats/event_records.h"

namespace mv {

// The small frames that open over the event creator frame.
enum class EventFrame {
    None,
    Conditions,
    Chooser,
    ChangeVariable,
    Message,
    Warp,
    Shop,
    ObjectManip,
    Combat,
    GetInput,
    Multimedia,
    Journal,
};

// The action editor of an action code ("1" to "9"); None for another code.
EventFrame FrameOfActionCode(std::string_view code);

inline constexpr const char* kAllInfoText = "Please enter all info required!";
inline constexpr const char* kFinishEditingText =
    "Please finish editing the selected action (OK or Cancel) before adding another one!";

struct EventEditState {
    // The event being composed.
    std::string name;
    int triggerOption = 0;  // 0 tile, 1 player enters, 2 call activation
    std::string positionLabel = "0, 0";
    std::string EventIfs;
    std::string EventActionsText;

    bool EditingEvent = false;
    std::string EditedEventText;
    int EditedEventIndex = -1;
    bool EventCreatorBusy = false;
    EventFrame openFrame = EventFrame::None;
    bool EditingAction = false;
    int EditedActionIndex = -1;
    std::string RemovedEvent;

    // The shop editor's scratch.
    std::string PickedArticle;
    std::string ShopArticles;
    std::string ShopkeeperPic;

    // ResetEventCreator's part on the state: the event emptied, tile trigger
    // at "0, 0", the shop scratch emptied. Flags stay.
    void Reset();
    // Create and Insert Event: a new event that can never replace another;
    // any small frame still open is closed.
    void StartNewEvent();
    // Cancel and Close: the open small frame closes and no action or event
    // stays in edit.
    void LeaveEvent();
    // The level was cleared (new map, map load): the kept event belongs to
    // the old level.
    void LevelCleared();

    void ChooseTrigger(int option);
    EventTrigger Trigger() const;
    EventRecord Record() const;
    // Fills the editor from a record (Edit and Load Event).
    void Fill(const EventRecord& record);
    // Load Event: the loaded event replaces the one composed and is added
    // by Done as a new event. A small frame still open over the editor (an
    // action in edit above all) closes, so that its OK can never write into
    // the loaded event.
    void Load(const EventRecord& record);

    // Save Event: nothing when the event may be saved, else the notice.
    std::optional<std::string> CheckSave() const;

    // Edit of the list's entry `index`; false when there is none.
    bool OpenForEdit(LevelEventList& events, int index);
    bool OpenForEdit(std::string& levelEvents, int index);
    // Done: nothing when committed; else the notice (empty while busy).
    std::optional<std::string> Commit(LevelEventList& events, EventCommit* how = nullptr);
    std::optional<std::string> Commit(std::string& levelEvents, EventCommit* how = nullptr);

    // Conditions. Add opens the dialog (false while busy).
    bool BeginAddCondition();
    std::optional<std::string> AddCondition(std::string_view left, int option, std::string_view right);
    void CancelCondition();
    void RemoveCondition(std::string_view shownText);
    std::vector<std::string> ConditionLines() const;

    // Actions.
    enum class AddAction { Opened, Ignored, RefusedEditing };
    AddAction BeginAddAction();
    // A chooser button: opens the editor frame (None closes the chooser).
    void ChooseActionFrame(EventFrame frame);
    // Edit Action: the stored action at `index`, whose editor is now open.
    std::optional<ActionData> BeginEditAction(int index);
    // An action editor's OK: appends, or replaces the edited action, then
    // closes the frame.
    void StoreAction(const ActionData& data);
    // An action editor's Cancel (and the chooser's).
    void CloseActionFrame();
    bool RemoveAction(int index);
    // Returns the line to select afterwards, or -1 when nothing moved.
    int MoveAction(int index, int direction);
};

}  // namespace mv
