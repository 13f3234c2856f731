// What the level editor does with the event editor window.
#include <QLabel>
#include <QPushButton>

#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"

namespace mv {

void LevelMaker::ShowEventCreator(bool withFocus) {
    EventCreator& creator = EventCreator::Get();
    if (!state.pick.PickedEventTile.empty()) {
        // The trigger tile picked on the map after "Set" or Insert Event.
        creator.eventlabels[4]->setText(QString::fromLatin1(state.pick.PickedEventTile.c_str()));
        creator.edit.positionLabel = state.pick.PickedEventTile;
        state.pick.PickedEventTile.clear();
        creator.show();
        creator.raise();
        creator.activateWindow();
        return;
    }
    if (!withFocus) {
        // Back from "Look at Level".
        creator.show();
        return;
    }
    creator.ShowEventList();
}

void LevelMaker::ResetEventCreator() {
    // Insert Event: a new event, its tile picked next on the map.
    EventCreator::Get().PrepareInsert();
}

void LevelMaker::ClearEventCreator() {
    state.pick.PickingEventTile = false;
    if (EventCreator* creator = EventCreator::Existing()) {
        creator->edit.LevelCleared();
        creator->ResetEventCreator();
        creator->cmdundoremove->setEnabled(false);
        // Emptied, not listed: the level's events are cleared or replaced
        // after this, and whoever replaces them lists the new ones.
        creator->lsteventlist->clear();
    }
}

QWidget* LevelMaker::EventCreatorWindow() const { return EventCreator::Existing(); }

void LevelMaker::DrawEvents() {
    if (EventCreator* creator = EventCreator::Existing()) creator->DrawEvents();
}

}  // namespace mv
