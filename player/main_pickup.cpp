// "Items on the Ground": 0 "(P)ick Up" takes the article selected in lstGI
// from the pile under the player, 1 "(C)lose" closes the frame and frees the
// map. The rules are player/ground_pickup.h's.
#include <algorithm>

#include <QFrame>
#include <QListWidget>

#include "formats/numbers.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/selected_line.h"
#include "player/ground_pickup.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

void Main::lblGI_Click(int Index) {
    if (GIFrame == nullptr || lstGI == nullptr) return;
    GameState& g = Game();
    if (Index == 0) {
        const std::string line = platform::SelectedLine(lstGI);
        const int x = CellIndex(g.Player.PlayerX.asNumber()).value_or(kNoCell);
        const int y = CellIndex(g.Player.PlayerY.asNumber()).value_or(kNoCell);
        const int row = platform::SelectedRow(lstGI);
        PickUpFromPile(g, x, y, line);
        UpdateStats();
        UpdateLevel(0, 0);
        // The entry that moved up into the taken one's place is chosen, so
        // the next Pick Up takes it without a click.
        if (row >= 0 && lstGI->count() > 0) lstGI->setCurrentRow(std::min(row, lstGI->count() - 1));
    } else if (Index == 1) {
        GIFrame->hide();
        g.Flags.Block.Close(Blocker::GroundFrame);
        background->setFocus();
    }
}

}  // namespace mv
