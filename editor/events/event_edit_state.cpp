/*
 * Keeps the event editor's working state and applies each editor command to it as a method call,
 * without any window. The composed event lives in name, triggerOption and positionLabel, EventIfs
 * (conditions, each behind kConditionSeparator) and EventActionsText; Record builds an EventRecord
 * from them and Fill does the reverse. EventCreatorBusy and openFrame track the one small frame
 * open over the editor: the Begin methods set them, while CancelCondition, CloseActionFrame,
 * StoreAction and LeaveEvent clear them. Commit and the list edits do nothing while busy. Commit
 * replaces the entry that OpenForEdit opened only while that entry still shows the same display
 * text; otherwise it adds the event.
 */
#include "editor/events/event_edit_state.h"

#include "editor/events/action_list_rules.h"
#include "editor/events/event_text_checks.h"

namespace mv {

EventFrame FrameOfActionCode(std::string_view code) {
    // Indexed by the code digit minus '1', so the order matters: "1" gives ChangeVariable, "7"
    // Multimedia and "8" GetInput, which is not the enum's own order.
    static constexpr EventFrame kFrames[] = {EventFrame::ChangeVariable, EventFrame::Message, EventFrame::Warp,
                                             EventFrame::Shop,           EventFrame::ObjectManip,
                                             EventFrame::Combat,         EventFrame::Multimedia,
                                             EventFrame::GetInput,       EventFrame::Journal};
    // Only a single digit 1 to 9 passes; "", "0", "10" or a letter give None, and this also keeps
    // the index inside the nine-entry table.
    if (code.size() != 1 || code[0] < '1' || code[0] > '9') return EventFrame::None;
    return kFrames[code[0] - '1'];
}

void EventEditState::Reset() {
    EventActionsText.clear();
    name.clear();
    triggerOption = 0;
    positionLabel = "0, 0";
    EventIfs.clear();
    ShopArticles.clear();
    PickedArticle.clear();
    ShopkeeperPic.clear();
}

void EventEditState::StartNewEvent() {
    // LeaveEvent first drops the edited-event link and indices, so the next Commit adds rather
    // than replaces; Reset then empties the fields.
    LeaveEvent();
    Reset();
}

void EventEditState::LeaveEvent() {
    openFrame = EventFrame::None;
    EventCreatorBusy = false;
    EditingAction = false;
    EditedActionIndex = -1;
    EditingEvent = false;
    EditedEventText.clear();
    EditedEventIndex = -1;
}

void EventEditState::LevelCleared() {
    StartNewEvent();
    RemovedEvent.clear();
}

void EventEditState::ChooseTrigger(int option) {
    triggerOption = option;
    // Only option 0 (tile) shows a position; 1 and 2 show "None". Trigger reads the label back, so
    // a tile trigger takes whatever label is held when it is built.
    positionLabel = option == 0 ? "0, 0" : "None";
}

EventTrigger EventEditState::Trigger() const {
    if (triggerOption == 1) return EventTrigger::PlayerEnters();
    if (triggerOption == 2) return EventTrigger::CallActivation();
    // Any option other than 1 or 2, including out-of-range values, falls through to the tile
    // trigger built from positionLabel.
    return EventTrigger::FromPositionLabel(positionLabel);
}

EventRecord EventEditState::Record() const {
    // The record gets its conditions from EventIfs, parsed behind two empty fields; the name,
    // trigger and actions are then set from the state.
    EventRecord record = EventRecord::Parse(std::string(1, kEventFieldSeparator) + kEventFieldSeparator + EventIfs);
    record.name = name;
    record.trigger = Trigger();
    record.actions = EventActionsText;
    return record;
}

void EventEditState::Fill(const EventRecord& record) {
    name = record.name;
    switch (record.trigger.kind()) {
        case EventTrigger::Kind::PlayerEnters:
            triggerOption = 1;
            positionLabel = "None";
            break;
        case EventTrigger::Kind::CallActivation:
            triggerOption = 2;
            positionLabel = "None";
            break;
        case EventTrigger::Kind::Tile:
            triggerOption = 0;
            // Rebuilds the label in the same "X, Y" form that ChooseTrigger(0) starts as "0, 0".
            positionLabel = record.trigger.X() + ", " + record.trigger.Y();
            break;
    }
    EventIfs.clear();
    // Each condition goes behind its own separator, the same form AddCondition writes, so
    // RemoveCondition and ConditionLines split both alike.
    for (const auto& condition : record.conditions) EventIfs += kConditionSeparator + condition.Build();
    EventActionsText = record.actions;
}

void EventEditState::Load(const EventRecord& record) {
    LeaveEvent();
    Fill(record);
}

std::optional<std::string> EventEditState::CheckSave() const {
    // These are the same name checks that Commit runs first, but no duplicate-name check is made
    // here, since no list is consulted.
    if (name.empty()) return std::string(kNoEventNameText);
    return CheckEventText(name, EventTextPlace::EventName);
}

bool EventEditState::OpenForEdit(LevelEventList& events, int index) {
    // The state is reset even when the index is bad, so a failed open leaves an empty new event,
    // not the previous one.
    StartNewEvent();
    if (index < 0 || index >= events.Count()) return false;
    const auto record = EventRecord::Parse(events.EventAt(index));
    EditingEvent = true;
    // The display text is kept so that Commit can recognise the entry. If the list changes beneath
    // it, Commit adds a new event instead of replacing.
    EditedEventText = events.DisplayTextAt(index);
    EditedEventIndex = index;
    Fill(record);
    return true;
}

bool EventEditState::OpenForEdit(std::string& levelEvents, int index) {
    // The removed-event slot of this temporary list is a local string, dropped on return.
    std::string unused;
    LevelEventList events{levelEvents, unused};
    return OpenForEdit(events, index);
}

std::optional<std::string> EventEditState::Commit(LevelEventList& events, EventCommit* how) {
    // An empty notice, not nullopt: the caller learns that nothing was committed but has no text
    // to show.
    if (EventCreatorBusy) return std::string();
    if (name.empty()) return std::string(kNoEventNameText);
    if (auto refused = CheckEventText(name, EventTextPlace::EventName)) return refused;
    // The edited event is found by its place, and only while it is still the
    // event that was opened.
    int index = -1;
    // Example: the event was opened at index 3, showing "Door - 4, 5". If an earlier event was
    // removed since then, index 3 now shows something else, so index stays -1 and the list appends
    // a new event.
    if (EditingEvent && EditedEventIndex >= 0 && EditedEventIndex < events.Count() &&
        events.DisplayTextAt(EditedEventIndex) == EditedEventText) {
        index = EditedEventIndex;
    }
    const auto result = events.Commit(name, Record().Build(), EditingEvent, index);
    if (how) *how = result;
    // Refusals keep the edit link, so the user can rename the event and press Done again.
    if (result == EventCommit::NoName) return std::string(kNoEventNameText);
    if (result == EventCommit::DuplicateName) return std::string(kDuplicateEventNameText);
    // The composed fields stay after a commit. Another Done with the same name would then be
    // refused by the list as a duplicate name.
    EditingEvent = false;
    EditedEventText.clear();
    EditedEventIndex = -1;
    return std::nullopt;
}

std::optional<std::string> EventEditState::Commit(std::string& levelEvents, EventCommit* how) {
    std::string unused;
    LevelEventList events{levelEvents, unused};
    return Commit(events, how);
}

bool EventEditState::BeginAddCondition() {
    if (EventCreatorBusy) return false;
    EventCreatorBusy = true;
    openFrame = EventFrame::Conditions;
    return true;
}

std::optional<std::string> EventEditState::AddCondition(std::string_view left, int option, std::string_view right) {
    // Both operands are required, and each is checked against the same refused characters.
    if (left.empty() || right.empty()) return std::string(kAllInfoText);
    if (auto refused = CheckEventText(left, EventTextPlace::ConditionOperand)) return refused;
    if (auto refused = CheckEventText(right, EventTextPlace::ConditionOperand)) return refused;
    // An out-of-range operator index is replaced by 2 rather than refused.
    if (option < 0 || option >= static_cast<int>(kConditionOperators.size())) option = 2;
    EventIfs += kConditionSeparator +
                EventIf{std::string(left), std::string(kConditionOperators[option].text), std::string(right)}.Build();
    // The conditions frame closes and busy clears only on success; a refused entry leaves the
    // dialog open.
    CancelCondition();
    return std::nullopt;
}

void EventEditState::CancelCondition() {
    if (openFrame == EventFrame::Conditions) openFrame = EventFrame::None;
    EventCreatorBusy = false;
}

void EventEditState::RemoveCondition(std::string_view shownText) {
    if (EventCreatorBusy || EventIfs.empty()) return;
    std::string kept;
    std::size_t start = 0;
    // Every piece whose shown text matches is dropped, so conditions that display alike go
    // together. The empty piece before the leading separator is skipped. Moving start past the
    // size ends the loop after the last piece.
    while (start <= EventIfs.size()) {
        auto end = EventIfs.find(kConditionSeparator, start);
        if (end == std::string::npos) end = EventIfs.size();
        const std::string piece = EventIfs.substr(start, end - start);
        if (!piece.empty() && EventIf::Parse(piece).ShownText() != shownText) kept += kConditionSeparator + piece;
        start = end + 1;
    }
    EventIfs = kept;
}

std::vector<std::string> EventEditState::ConditionLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= EventIfs.size()) {
        auto end = EventIfs.find(kConditionSeparator, start);
        if (end == std::string::npos) end = EventIfs.size();
        if (end > start) lines.push_back(EventIf::Parse(std::string_view(EventIfs).substr(start, end - start)).ShownText());
        start = end + 1;
    }
    return lines;
}

EventEditState::AddAction EventEditState::BeginAddAction() {
    // An action in edit is checked before busy, so the caller can show kFinishEditingText rather
    // than ignore the click.
    if (EditingAction) return AddAction::RefusedEditing;
    if (EventCreatorBusy) return AddAction::Ignored;
    EventCreatorBusy = true;
    openFrame = EventFrame::Chooser;
    return AddAction::Opened;
}

void EventEditState::ChooseActionFrame(EventFrame frame) {
    // Ignored unless the chooser itself is open, so an editor frame is never swapped for another.
    if (openFrame != EventFrame::Chooser) return;
    if (frame == EventFrame::None) {
        CloseActionFrame();
        return;
    }
    openFrame = frame;
}

std::optional<ActionData> EventEditState::BeginEditAction(int index) {
    if (EventCreatorBusy || EditingAction) return std::nullopt;
    auto action = ActionAt(EventActionsText, index);
    if (!action) return std::nullopt;
    auto data = action->Read();
    if (!data) return std::nullopt;
    EditingAction = true;
    EditedActionIndex = index;
    // An action editor is a small frame like any other: while it is open the
    // event cannot be committed nor its lists changed.
    EventCreatorBusy = true;
    openFrame = FrameOfActionCode(action->Code());
    return data;
}

void EventEditState::StoreAction(const ActionData& data) {
    if (EditingAction) {
        // When ReplaceActionAt gives nothing, the text stays as it was; the frame closes either
        // way.
        if (auto replaced = ReplaceActionAt(EventActionsText, EditedActionIndex, data)) EventActionsText = *replaced;
    } else {
        EventActionsText = AppendAction(EventActionsText, data);
    }
    CloseActionFrame();
}

void EventEditState::CloseActionFrame() {
    openFrame = EventFrame::None;
    EventCreatorBusy = false;
    EditingAction = false;
    EditedActionIndex = -1;
}

bool EventEditState::RemoveAction(int index) {
    if (EventCreatorBusy || EditingAction || !ActionAt(EventActionsText, index)) return false;
    EventActionsText = RemoveActionAt(EventActionsText, index);
    return true;
}

int EventEditState::MoveAction(int index, int direction) {
    if (EventCreatorBusy || EditingAction) return -1;
    const int count = static_cast<int>(ActionList::Parse(EventActionsText).actions.size());
    // With nothing selected, Down selects the first action without moving anything; Up, or an
    // empty list, selects nothing.
    if (index < 0) return (direction > 0 && count > 0) ? 0 : -1;
    auto moved = mv::MoveAction(EventActionsText, index, direction);
    if (!moved) return -1;
    EventActionsText = *moved;
    // The selection follows the moved action; e.g. index 2 moved down (+1) returns 3.
    return index + direction;
}

}  // namespace mv
