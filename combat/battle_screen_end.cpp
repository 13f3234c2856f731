#include "combat/battle_screen_end.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>

#include "combat/battle_ending.h"
#include "combat/battle_screen.h"
#include "platform/ui/long_text_box.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {
namespace {

const GameValue kItem = GameValue::Text("Item");

// Only this battle's window: events run by the ending may already have
// loaded the window of a new battle.
void UnloadIfCurrent(BattleScreen* window) {
    if (BattleScreen::Existing() == window) BattleScreen::Unload();
}

// The game window has a fixed size: brought back from the task bar, never
// maximised. A window of fixed size the window manager was told is
// maximised comes back from its next hiding (the level editor) without the
// border of its frame.
void BringBack(Main& main) { main.setWindowState(main.windowState() & ~Qt::WindowMinimized); }

void ShowMap(Main& main) {
    BringBack(main);
    main.show();
    main.background->setFocus();
    main.daynight.Resume();
    main.NPCWander.SetEnabled(true);
}

// `victoryEvents`: an event battle won by a victory, whose victory list runs
// when it holds events.
void Survive(BattleScreen& w, Main& main, bool victoryEvents, const std::string& victory) {
    GameState& g = Game();
    w.endfight = false;
    w.EnableButtons();
    w.hide();
    ShowMap(main);
    main.UpdateStats();
    g.Flags.InCombat = false;
    g.Message.eventinuse = false;
    g.Message.finact = true;
    // Actions held behind the Combat action are never resumed after it.
    g.Message.leftoveractions.clear();
    if (victoryEvents && !victory.empty())
        main.CheckEvents(false, kItem, kItem, victory);
    else
        main.EventActions("");
    UnloadIfCurrent(&w);
}

void SurviveDefeat(BattleScreen& w, Main& main, const std::string& defeat) {
    GameState& g = Game();
    g.Player.PlayerHP = GameValue::Number(1);
    main.UpdateStats();
    main.show();
    main.daynight.Resume();
    main.NPCWander.SetEnabled(true);
    g.Message.leftoveractions.clear();
    g.Message.eventinuse = false;
    g.Message.finact = true;
    g.Flags.InCombat = false;
    UnloadIfCurrent(&w);
    main.CheckEvents(false, kItem, kItem, defeat);
}

void GameOver(BattleScreen& w, Main& main) {
    GameState& g = Game();
    PlayerState& p = g.Player;
    main.NPCWander.SetEnabled(false);
    main.AniTimer.SetEnabled(false);
    main.introtimer.SetEnabled(false);
    main.introframe->hide();
    main.daynight.SetEnabled(false);
    platform::Clear(main.background->picture(), main.background->backColor());
    main.mnuMainSave->setEnabled(false);
    BringBack(main);
    platform::Clear(main.totallevel, main.background->backColor());
    main.background->refresh();
    g.Flags.GameRunning = false;
    g.Flags.InCombat = false;
    // The lost game's event runs, their queues and its level tune end with it.
    main.EndGameInPlay();
    g.Level.CurrentLevel = GameValue::Text("");
    p.PlayerName = GameValue::Text("");
    p.PlayerRace = GameValue::Text("");
    p.PlayerGold = GameValue::Text("");
    p.PlayerHP = p.PlayerMaxHP;
    p.PlayerSP = p.PlayerMaxSP;
    p.ExpToNextLevel = GameValue::Number(1000 * p.PlayerLevel.asNumber());
    for (QLabel* label : main.lblPStats)
        if (label != nullptr) label->hide();
    p.PlayerItems.clear();
    main.lstPItems->clear();
    p.JournalText.clear();
    main.txtJE->clear();
    main.UpdateStats();
    main.ResetMap(GameValue(), GameValue());
    main.mvmid.Command("Close");
    main.mvmid.SetFileName("");
    main.show();
    main.StartIntro();
    // A lost battle ends the game as a death on the map does, and says so.
    main.ShowDeathNotice();
    UnloadIfCurrent(&w);
}

}  // namespace

void EndBattle(BattleScreen& w) {
    GameState& g = Game();
    PlayerState& p = g.Player;
    w.mvmid1.Command("Close");
    w.mvmid1.SetFileName("");
    // endfight is still set: each call takes that piece's bonuses back.
    for (const EquipSlot* slot : {&p.Weapon, &p.Armour, &p.Helmet, &p.Shield, &p.Gloves, &p.Boots})
        w.EquipBonus(slot->Bonuses);

    const bool eventBattle = g.Battle.EventBattle;
    const std::string defeat = std::exchange(g.Battle.DefeatEvents, std::string());
    const std::string victory = std::exchange(g.Battle.VictoryEvents, std::string());
    g.Battle.EventBattle = false;
    g.Battle.BattleEnemyList.clear();

    Main& main = Main::Get();
    const BattleEnding ending = BattleEndingFor(p, eventBattle, defeat);
    if (ending == BattleEnding::Survival) {
        Survive(w, main, eventBattle && RunsVictoryEvents(w.result), victory);
        return;
    }
    w.endfight = false;
    w.ClearEvents();
    w.EnableButtons();
    w.hide();
    g.Flags.InCombat = false;
    if (ending == BattleEnding::SurvivedDefeat)
        SurviveDefeat(w, main, defeat);
    else
        GameOver(w, main);
}

}  // namespace mv
