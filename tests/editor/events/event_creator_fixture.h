#pragma once
// The level editor with its event editor window, on the game fixture's
// scratch folder and scripted dialogs: a new map, the window opened from
// the "Events" menu, and small helpers that click through it as a user does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "platform/system/text_encoding.h"
#include "tests/world/movement_fixture.h"
#include "tests/support/list_box.h"

namespace mv::test {

class EventCreatorFixture : public MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        std::filesystem::create_directories(folder_ / "maps");
        std::filesystem::create_directories(folder_ / "events");
        editor_ = std::make_unique<LevelMaker>();
        editor_->game = main_.get();
        editor_->EndProgram = [] {};
        editor_->Form_Load();
        editor_->show();
    }
    void TearDown() override {
        delete EventCreator::Existing();
        editor_.reset();
        MovementFixture::TearDown();
    }

    std::string Full(const std::string& relative) const { return (folder_ / relative).string(); }
    static QString Q(const std::string& bytes) { return platform::FromWin1252(bytes); }
    static std::string B(const QString& text) { return platform::ToWin1252(text); }

    // Clicks view cell (cx, cy) of the level editor's map.
    void ClickMap(int cx, int cy) {
        editor_->showlevel_MouseDown(cx * 360 + 100, cy * 360 + 100);
        editor_->showlevel_MouseUp();
    }
    void NewMap(const char* w, const char* h) {
        dialogs_->AnswerMessage(platform::DialogAnswer::Yes);
        editor_->mnuMapNew_Click();
        editor_->txtlvlstats[2]->setText(QString::fromLatin1(w));
        editor_->txtlvlstats[3]->setText(QString::fromLatin1(h));
        editor_->cmdokms_Click();
    }
    // The "Events" menu: the window with the level's event list.
    EventCreator& OpenEvents() {
        editor_->mnuevents_Click();
        EventCreator* c = EventCreator::Existing();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // A new event of the "Create" button named `name`, with one Change
    // Variable action adding `amount` to the player's gold.
    void CreateGoldEvent(EventCreator& c, const std::string& name, const std::string& amount) {
        c.cmdcreate_Click();
        c.txteventname->setText(Q(name));
        AddGold(c, amount);
        c.cmddoneevent_Click();
    }
    static void AddGold(EventCreator& c, const std::string& amount) {
        c.cmdaddevent_Click();
        c.cmdactions_Click(0);  // "Change Variable"
        c.txtvarname->setText(QStringLiteral("&Player Gold"));
        c.varops[0]->setChecked(true);
        c.txtvarvalue->setText(Q(amount));
        c.cmdokvar_Click();
    }
    const std::string& LevelEvents() { return editor_->state.level.LevelEvents; }

    std::unique_ptr<LevelMaker> editor_;
};

}  // namespace mv::test
