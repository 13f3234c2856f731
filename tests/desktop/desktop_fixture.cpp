#include "tests/desktop/desktop_fixture.h"

#include <string>

#include <QApplication>
#include <QWidget>

#include "combat/battle_screen_end.h"
#include "creators/cc_main.h"
#include "creators/misc_creators.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "platform/system/random.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"

namespace mv::test {

void DesktopFixture::SetUp() {
    BattleWindowFixture::SetUp();
    main_->show();
    ASSERT_TRUE(Activate(main_.get()));
}

void DesktopFixture::TearDown() {
    // The windows of this test close while its game window is still there
    // to take the focus back; the notice outlives the test.
    UpdateCharacter::Unload();
    Welcome::Unload();
    // A battle still open ends as the game ends one that is over: its window
    // hidden, the game window given the keys back, the battle left and the
    // window unloaded. Only deleted, it would leave the game in a battle
    // that has no window.
    if (BattleScreen* battle = BattleScreen::Existing()) {
        battle->endfight = true;
        EndBattle(*battle);
    }
    PopupBox::Get().hide();
    WaitFor([this] { return QApplication::activeWindow() == main_.get(); }, 3000);
    BattleWindowFixture::TearDown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BattleScreen& DesktopFixture::StartBattle(bool levelUp) {
    GameState& g = Game();
    g.Vantor.ExpStats = GameValue::Number(3);
    g.Player.ExpToNextLevel = GameValue::Number(levelUp ? 30 : 1000);
    g.Player.PlayerSpeed = GameValue::Number(10);
    g.Player.PlayerStrength = GameValue::Number(10);
    g.Player.Weapon = {GameValue::Text("Blade"), GameValue::Number(5), GameValue::Number(3),
                       GameValue::Number(40), GameValue::Text(""), ""};
    g.Player.WeaponIsFists = false;
    g.Player.WeaponIsSword = true;
    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = "/Orc-Warrior";
    WriteEnemies(Enemy("Orc", "Warrior", "1"));
    BattleScreen& b = Start();
    g.Battle.PlayerTurn = true;
    b.EnableButtons();
    platform::ScriptRandom({0.1, 0.1, 0.0});  // a hit
    return b;
}

LevelMaker& DesktopFixture::OpenLevelEditorWithCreators() {
    ConnectCreators(*main_);
    LevelMaker& editor = LevelMaker::Get();
    editor.game = main_.get();
    editor.EndProgram = [] {};
    editor.OpenFromGame();
    EXPECT_TRUE(SettledOnDesktop(&editor));
    // This game folder holds no content lists: the creators window says so
    // once for each of the four at its load (once in the program's life).
    if (MiscCreators::Existing() == nullptr)
        for (int i = 0; i < 4; ++i) dialogs_->AnswerMessage(platform::DialogAnswer::Ok);
    MiscCreators::Get();
    return editor;
}

void DesktopFixture::CloseLevelEditorAndItsTools() {
    if (RegVantor* w = RegVantor::Existing()) w->cmdCancel_Click();
    if (CCMain* w = CCMain::Existing()) w->mnuFileClose_Click();
    if (TilesetCreator* w = TilesetCreator::Existing(); w && w->isVisible()) w->close();
    if (EventCreator* w = EventCreator::Existing(); w && w->isVisible()) w->cmdclose_Click();
    if (LevelMaker* editor = LevelMaker::Existing()) {
        editor->setting = false;
        editor->hide();
    }
}

bool DesktopFixture::Click(QWidget* control) {
    const QPoint centre = control->mapToGlobal(control->rect().center());
    // No --sync: it waits for the pointer to move, forever when it is there
    // already. The server takes the move and the click in their order.
    return Xdo("mousemove " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + " click 1");
}

}  // namespace mv::test
