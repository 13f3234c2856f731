// Every frame of the game, of the tools and of Pixwright, shown in turn:
// Tab goes round each window's controls in the order the eye reads them,
// top to bottom and left to right, a frame's controls together at the
// frame's place; a frame laid out in columns is read column by column.
#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QMouseEvent>
#include <QRadioButton>

#include "creators/misc_creators.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/events/event_creator.h"
#include "platform/system/clock.h"
#include "tests/editor/events/event_editor_frames.h"
#include "tests/support/tab_round.h"
#include "tests/tools/every_window.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

void MoveMouseOver(QWidget* frame) {
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), frame->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
}

class EveryFramesTabRound : public WindowWalk {
protected:
    void Look(const char* where) override {
        QApplication::processEvents();
        QWidget* active = QApplication::activeWindow();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip) continue;
            top->activateWindow();
            QApplication::setActiveWindow(top);
            if (top->focusWidget() == nullptr) top->setFocus();
            for (const std::string& fault : TabRoundFaults(Exceptions())) faults_.emplace(fault, where);
            // Each frame holding controls Tab could reach in an order, by its
            // window and its title (the file editor's names the file after
            // it), or its name.
            for (QFrame* f : top->findChildren<QFrame*>()) {
                const auto* box = qobject_cast<QGroupBox*>(f);
                if (box == nullptr && f->metaObject() != &QFrame::staticMetaObject) continue;
                const QList<QWidget*> held = f->findChildren<QWidget*>();
                if (std::count_if(held.begin(), held.end(),
                                  [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }) < 2)
                    continue;
                const std::string key =
                    Describe(top) + " > " +
                    (box != nullptr ? box->title().section(QStringLiteral(" ("), 0, 0).toStdString() : Describe(f));
                framesSeen_[key] = framesSeen_[key] || f->isVisible();
            }
        }
        if (active != nullptr) QApplication::setActiveWindow(active);
    }

    // Where the eye reads otherwise than by lines, and why.
    ReadingExceptions Exceptions() const {
        ReadingExceptions e;
        // The inventory: the equipment with the bonuses of the chosen piece
        // under it, beside the skills.
        e.inColumns.insert(main_->inventoryframe);
        // The level editor: the tiles with the comment log under them, beside
        // the map with the frames shown over it.
        if (editor_ != nullptr) e.inColumns.insert(editor_.get());
        if (const MiscCreators* c = MiscCreators::Existing()) {
            // The enemy's boxes run down the left side, the rewards under
            // them, beside the weapons and the skills.
            e.inColumns.insert(c->CreateEnemyFrame);
            // The rewards frame grown under the mouse runs across the foot of
            // the page for a moment: it keeps its place under the boxes.
            e.readAfter.emplace_back(c->rewardsframe, c->enemystats[12]);
        }
        if (const EventCreator* events = EventCreator::Existing()) {
            // The trigger and the conditions beside the actions; the shop's
            // articles with their buttons beside its name and greeting.
            e.inColumns.insert(events->eventcreatorframe);
            e.inColumns.insert(events->ShopFrame);
        }
        if (const RegVantor* vantor = RegVantor::Existing()) {
            // The choice of base or editable stats stands under the stats
            // and reads with them.
            for (const QRadioButton* option : vantor->optBD) e.readAfter.emplace_back(option, vantor->txtStats.back());
        }
        return e;
    }

    void Settle(MiscCreators& c) {
        for (int i = 0; i < 100 && c.Animating(); ++i) platform::AdvanceVirtualClock(1);
    }

    // The level editor's own frames and those of its object tools.
    void OpenTheEditorsFrames() {
        LevelMaker& e = *editor_;
        const auto clickMap = [&e](int cx, int cy) {
            e.showlevel_MouseDown(cx * 360 + 100, cy * 360 + 100);
            e.showlevel_MouseUp();
        };
        dialogs_->AnswerMessage(DialogAnswer::Yes);
        e.mnuMapNew_Click();
        Look("the new map's settings");
        e.cmdcancelms_Click();
        e.ctile_Click(1);
        clickMap(3, 4);
        Look("a new warp");
        e.cmdcancelwarp_Click();
        e.ctile_Click(2);
        clickMap(3, 4);
        Look("a new message");
        e.cmdcancelmsg_Click();
        e.mnuEditWarps_Click();
        Look("Edit Warps");
        e.cmdCancelWarpUpd_Click();
        e.mnuEditMessages_Click();
        Look("Edit Messages");
        e.cmdmsgcancel_Click();
        e.mnuEditScreenWarps_Click();
        Look("Screen Warps");
        e.cmdcancelswarps_Click();
        e.mnuEditGIs_Click();
        Look("Ground Items");
        e.cmdGIs_Click(0);
        Look("New Pile");
        e.cmdGIs_Click(4);
        e.cmdGIs_Click(2);
        e.mnuEditEnemyLevels_Click();
        Look("Level Enemies");
        e.cmdaddenem_Click();
        Look("the level's enemy list");
        e.Command1_Click();
        e.cmdCancelEn_Click();
        e.mnuEditMusic_Click();
        Look("Level Music");
        e.cmdclosemusic_Click();
        e.mnuToolsMidi_Click();
        Look("the tune player");
        e.mnuToolsMidi_Click();
    }

    // The frames the walk leaves hidden in the vantor registration, the
    // tileset creator and Pixwright.
    void OpenTheOtherToolsFrames() {
        editor_->mnuFileCreateVantor_Click();
        RegVantor* vantor = RegVantor::Existing();
        ASSERT_NE(vantor, nullptr);
        vantor->cmdRaces_Click(0);
        Look("a new race");
        vantor->cmdCancel_Click();
        editor_->mnuMapTilesCreate->trigger();
        TilesetCreator* tiles = TilesetCreator::Existing();
        ASSERT_NE(tiles, nullptr);
        tiles->tileops_Click(1);
        Look("the passability tools");
        tiles->cmdtilesetops_Click(2);
        pixwright_->mnuFileOptions_Click();
        Look("Pixwright's options");
    }

    void OpenTheEventEditorsFrames() {
        editor_->mnuevents_Click();
        EventCreator* events = EventCreator::Existing();
        ASSERT_NE(events, nullptr);
        ForEachEventEditorFrame(*events, [this](QGroupBox&, const std::string& name) { Look(name.c_str()); });
        events->cmdclose_Click();
    }

    // Each page of the creators window in its list and its edit state, and
    // each small frame over it.
    void OpenTheCreatorsFrames() {
        editor_->mnuToolsItemCreator_Click();
        MiscCreators* creators = MiscCreators::Existing();
        ASSERT_NE(creators, nullptr);
        MiscCreators& c = *creators;
        c.cmdCItems_Click(0);
        Settle(c);
        Look("an item made");
        c.cmdCItems_Click(5);
        Look("Add Requirement");
        c.cmdCItems_Click(8);
        c.cmdCItems_Click(10);
        Settle(c);
        c.cmdCItems_Click(3);

        editor_->mnuToolsMiscCreator_Click();
        c.cmdcreatequip_Click();
        Settle(c);
        Look("a piece of equipment made");
        c.cmdaddbonus_Click();
        Look("Add Bonus");
        dialogs_->AnswerMessage(DialogAnswer::Yes);
        c.cmdcancelbonus_Click();
        c.cmdsetequippic_Click();
        Look("the piece's picture");
        c.cmdclose_Click();
        c.cmdcancelequip_Click();
        Settle(c);
        c.cmdcloseeq_Click();

        editor_->mnuToolsSpellCreator_Click();
        c.cmdcreatespell_Click();
        Settle(c);
        Look("a skill made");
        c.cmdcancelspellcreate_Click();
        Settle(c);
        c.cmdclosespell_Click();

        editor_->mnuToolsEnCreator_Click();
        c.cmdlistenemadd_Click();
        Look("an enemy made");
        MoveMouseOver(c.enemyweaponcreateframe);
        Look("the enemy's equipment grown");
        MoveMouseOver(c.rewardsframe);
        Look("the enemy's rewards grown");
        MoveMouseOver(c.CreateEnemyFrame);
        c.enemylistbox[0]->setCurrentRow(1);  // a mage, who may have skills
        c.enemylistbox_Click(0);
        c.cmdenaddspell_Click();
        Look("the skill picker");
        c.cmdcanceladdspelllist_Click();
        c.cmdaddarticle_Click();
        Look("the reward picker");
        c.cmdcancelartequip_Click();
        c.cmdopenpic_Click();
        Look("the enemy's picture");
        c.cmdclosepic_Click();
        dialogs_->AnswerMessage(DialogAnswer::Yes);
        c.cmdcancelencreate_Click();
        c.cmdclosemons_Click();

        editor_->mnuEditNPCs_Click();
        c.cmdNPCs_Click(0);
        Settle(c);
        Look("an NPC made");
        c.cmdNPCs_Click(5);
        Settle(c);
        c.cmdNPCs_Click(3);
    }

    std::map<std::string, bool> framesSeen_;  // each frame of the windows, and whether a look saw it shown
    std::map<std::string, std::string> faults_;  // each fault, with where it was first seen
};

TEST_F(EveryFramesTabRound, TabFollowsTheEyeInEveryFrame) {
    PlayTheGame();
    OpenTheTools();
    OpenTheEditorsFrames();
    OpenTheEventEditorsFrames();
    OpenTheCreatorsFrames();
    OpenTheOtherToolsFrames();
    for (const auto& [fault, where] : faults_) ADD_FAILURE() << fault << " (" << where << ")";
    for (const auto& [frame, seen] : framesSeen_) EXPECT_TRUE(seen) << frame << " was never shown";
}

}  // namespace
}  // namespace mv::test
