#pragma once
// A game beside a guard whose contact acts at the NPC clock's next tick, and
// a reading of everything of the game that a clock or an event would change:
// the same reading before a dialog and under it shows that nothing moved.
#include <QFrame>
#include <QRadioButton>

#include <filesystem>
#include <ostream>
#include <string>

#include "formats/numbers.h"
#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/combat/game_in_play_fixture.h"

namespace mv::test {

// What the guard's contact event opens, had it run.
enum class Contact { Payment, Battle, Message, Prompt, Shop, Death };

inline const char* Name(Contact c) {
    switch (c) {
        case Contact::Payment: return "Payment";
        case Contact::Battle: return "Battle";
        case Contact::Message: return "Message";
        case Contact::Prompt: return "Prompt";
        case Contact::Shop: return "Shop";
        case Contact::Death: return "Death";
    }
    return "";
}

inline void PrintTo(Contact c, std::ostream* os) { *os << Name(c); }

inline const std::string kPay = "*&Player Gold: += :1000^1";

inline std::string ContactActions(Contact c) {
    switch (c) {
        case Contact::Payment: return kPay;
        case Contact::Battle: return "*Orc-Warrior;;^6";
        case Contact::Message: return "*Elder;Hello there.^2" + kPay;
        case Contact::Prompt: return "*Well?;:Yes (Index)^8" + kPay;
        case Contact::Shop:
            return "*`Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1@3~20~%1%1%1%Bob's%Welcome!%^4" + kPay;
        case Contact::Death: return kKill;
    }
    return {};
}

// Everything of the game that a clock or an event would change.
inline std::string GameNow(const Main& main) {
    const GameState& g = Game();
    const auto on = [](const QWidget* w) { return w != nullptr && w->isVisible() ? "shown" : "hidden"; };
    return "game " + std::to_string(g.InPlay.Number()) + (g.Flags.GameRunning ? " on " : " over, last on ") +
           g.Level.CurrentMapPath + " at " + FormatNumber(g.Player.PlayerX.asNumber()) + ";" +
           FormatNumber(g.Player.PlayerY.asNumber()) + ", " + FormatNumber(g.Player.PlayerGold.asNumber()) +
           " gold, " + FormatNumber(g.Player.PlayerHP.asNumber()) + " HP, NPCs " + g.Level.MapNPCs +
           ", animation " + std::to_string(g.Clock.AnimColumn) + ", day tick " + std::to_string(g.Clock.DayTicks) +
           (g.Flags.InCombat ? ", in battle" : "") + (g.Message.eventinuse ? ", a run waits" : "") +
           (g.Flags.unloaded() ? ", window blocked" : "") + ", battle window " +
           (BattleScreen::Existing() != nullptr ? "loaded" : "none") + ", message " + on(main.MessageFrame) +
           ", prompt " + on(main.PromptFrame) + ", shop " + on(main.ShopFrame) + ", notice " +
           (PopupBox::IsOpen() ? PopupBox::Get().text() : std::string("none"));
}

// The game of the fixture on "\maps\meet.mvm": the player on (2, 2), the
// follower "Guard" beside him on (3, 2), who runs the map's event "Meet"
// whenever it meets him, at the NPC clock's next tick.
class DialogHoldFixture : public GameInPlayFixture {
protected:
    void PlayBesideTheGuard(Contact contact) {
        WriteMap("\\maps\\meet.mvm", MapWithFollower("Guard", 3, 2, "Meet", ContactActions(contact)));
        Enter("\\maps\\meet.mvm", true, "2;2");
        main_->optmessage[1]->setChecked(true);  // pasted messages
        game_ = Game().InPlay.Number();
    }
    // A second of game time passes under each dialog, as the dialog's own
    // event loop runs the timers.
    void BrowseForASecond() {
        dialogs_->WhileShown([] { platform::AdvanceVirtualClock(1000); });
    }
    std::filesystem::path SavePath(const std::string& name) const { return folder_ / "saves" / name; }
};

}  // namespace mv::test
