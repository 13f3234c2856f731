#pragma once
// Every frame of the event editor, opened in turn as an author opens it,
// for a check of what each shows.
#include <functional>
#include <string>

#include <QGroupBox>

#include "editor/events/event_creator.h"

namespace mv::test {

// Opens the event list, the event creator, "Add If", the action chooser,
// each action frame and the frames inside them (one at a time, each on top)
// and hands each to `check` with its name. The window is shown with the
// event list (the level editor's "Events" menu); it is left with the event
// creator cancelled.
inline void ForEachEventEditorFrame(EventCreator& c,
                                    const std::function<void(QGroupBox& frame, const std::string& name)>& check) {
    check(*c.eventlistframe, "event list");
    c.cmdcreate_Click();
    check(*c.eventcreatorframe, "event creator");
    c.cmdaddif_Click();
    check(*c.addifframe, "Add If");
    c.cmdcancelflag_Click();
    c.cmdaddevent_Click();
    check(*c.actionsframe, "Actions");
    c.cmdcancelactions_Click();
    const struct {
        int button;
        QGroupBox* EventCreator::*frame;
    } kFrames[] = {{0, &EventCreator::ChangeVarFrame}, {1, &EventCreator::ShopFrame},   {2, &EventCreator::MoveFrame},
                   {3, &EventCreator::MessageFrame},   {4, &EventCreator::WarpFrame},   {6, &EventCreator::CombatFrame},
                   {7, &EventCreator::GUIFrame},       {8, &EventCreator::MMFrame},     {10, &EventCreator::JEframe}};
    for (const auto& f : kFrames) {
        c.cmdaddevent_Click();
        c.cmdactions_Click(f.button);
        QGroupBox& frame = *(c.*f.frame);
        check(frame, frame.title().toStdString());
        if (&frame == c.ShopFrame) {
            c.cmdshop_Click(0);
            check(*c.addarticleframe, "Add Article");
        }
        if (&frame == c.GUIFrame) {
            c.cmdGUI_Click(0);
            check(*c.NAFrame, "New Answer");
        }
        c.cmdcancelevent_Click();
        c.cmdcreate_Click();
    }
    c.cmdcancelevent_Click();
}

}  // namespace mv::test
