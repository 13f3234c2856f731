// The journal window of the game window: the entries the Journal actions
// collected, newest first. Its "(C)lose" belongs to the player's panels.
#include <QFrame>

#include "events/journal_view.h"
#include "platform/ui/long_text_box.h"
#include "platform/system/text_encoding.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/value_of.h"

namespace mv {

void Main::ShowJournal() {
    GameState& g = Game();
    g.Flags.Block.Open(Blocker::Journal);
    const std::string text = JournalViewText(
        g.Player.JournalText, [](std::string_view name) { return ValueOf(GameValue::Text(std::string(name))); });
    txtJE->setPlainText(platform::LinesFromWin1252(text));
    journalframe->show();
    journalframe->raise();
}

}  // namespace mv
