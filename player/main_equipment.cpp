// The equipment side of the "Player Inventory" frame: the details of the
// selected piece, Drop, Equip and the "Un-Equip Area".
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "formats/carried_goods.h"
#include "formats/numbers.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/selected_line.h"
#include "player/equip_swap.h"
#include "state/equipment_sheets.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/textures.h"

namespace mv {

namespace {

QImage& SheetOf(WornSlot slot) {
    Textures& t = GameTextures();
    switch (slot) {
        case WornSlot::Weapon: return t.grossweapon;
        case WornSlot::Armour: return t.grossbody;
        case WornSlot::Shield: return t.grossshield;
        case WornSlot::Helmet: return t.grosshead;
        case WornSlot::Boots: return t.grossboots;
        case WornSlot::Gloves: return t.grossgloves;
    }
    return t.grossweapon;
}

}  // namespace

// The slot's sheet after a change. A piece is put on only when its picture
// loads; a default picture that cannot be read leaves the sheet as it was,
// and the player is told which file is missing.
static void LoadWornSheet(Main& m, const SheetChange& change) {
    QImage& sheet = SheetOf(change.slot);
    if (change.path.empty()) {
        sheet = QImage();
        return;
    }
    if (std::optional<QImage> picture = LoadProgramPicture(change.path)) {
        sheet = std::move(*picture);
        return;
    }
    m.ShowPopup(MissingPictureNotice(change.path), "Morvane");
}

void Main::inventorylistbox_Click() {
    if (Game().Flags.mainbusy()) return;
    if (bonusqualitiesbox) bonusqualitiesbox->clear();
    if (lblinventory[1]) lblinventory[1]->clear();
    if (lblinventory[3]) lblinventory[3]->clear();
    if (lblinventory[4]) lblinventory[4]->clear();

    const std::vector<InventoryEquipEntry> carried = ParsePlayerEquipment(Game().Player.PlayerEquipment);
    const std::optional<std::size_t> i = FindCarriedEquipment(carried, platform::SelectedLine(inventorylistbox));
    if (!i) return;
    const EquipRecord record = carried[*i].equip();
    if (lblinventory[1]) lblinventory[1]->setText(platform::FromWin1252(record.power));
    if (lblinventory[3]) lblinventory[3]->setText(QStringLiteral("Not Any"));
    if (lblinventory[4]) lblinventory[4]->setText(QStringLiteral("In Battle"));
    if (bonusqualitiesbox)
        for (const std::string& line : BonusQualityLines(PieceAt(carried[*i].record, '/', 1)))
            bonusqualitiesbox->addItem(platform::FromWin1252(line));
}

void Main::lbluseitem_Click(int Index) {
    GameState& g = Game();
    if (g.Flags.mainbusy()) return;
    PlayerState& p = g.Player;
    const std::string line = platform::SelectedLine(inventorylistbox);
    switch (Index) {
        case 1: {  // (D)rop
            const int x = CellIndex(p.PlayerX.asNumber()).value_or(kNoCell);
            const int y = CellIndex(p.PlayerY.asNumber()).value_or(kNoCell);
            std::string pile(g.Level.PileGrid.Get(x, y));
            const std::string before = p.PlayerEquipment;
            DropCarried(p, pile, line);
            // Off the grid nothing can be laid down: the piece stays carried.
            if (!g.Level.PileGrid.Set(x, y, pile)) p.PlayerEquipment = before;
            RedrawGIs();
            break;
        }
        case 2: {  // (E)quip
            const EquipOutcome out = EquipCarried(p, line);
            for (int n = 0; n < out.cannotEquipNotices; ++n) ShowPopup("You cannot equip that!", "Morvane");
            if (out.refusal) {
                ShowPopup(*out.refusal, "Morvane");
                return;
            }
            if (out.sheet) {
                LoadWornSheet(*this, *out.sheet);
                UpdateCharacterPic();
                UpdateLevel(0, 0);
            }
            break;
        }
        case 3:  // (U)n-Equip
            g.Flags.Block.Open(Blocker::UnEquipArea);
            if (unequipframe) {
                unequipframe->show();
                unequipframe->raise();
                const std::array<const EquipSlot*, 6> worn = {&p.Weapon, &p.Armour, &p.Shield,
                                                              &p.Helmet, &p.Boots,  &p.Gloves};
                for (std::size_t k = 0; k < worn.size(); ++k)
                    platform::SetPlainToolTip(cmdunequip[k], platform::FromWin1252(worn[k]->Name.asText()));
            }
            break;
        default: break;
    }
    UpdateStats();
}

void Main::UnEquipStuff(const std::string& Article) {
    const UnEquipOutcome out = UnEquipSlot(Game().Player, Article);
    if (out.refusal) ShowPopup(*out.refusal, "Morvane");
    if (out.sheet) {
        LoadWornSheet(*this, *out.sheet);
        UpdateLevel(0, 0);
    }
    UpdateStats();
}

void Main::cmdunequip_Click(int Index) {
    // The piece comes off (or is refused) first, then the area closes; a
    // refusal notice stays on screen without blocking the inventory.
    if (Index >= 0 && Index < static_cast<int>(cmdunequip.size()) && cmdunequip[Index])
        UnEquipStuff(platform::ToWin1252(cmdunequip[Index]->text()));
    cmdcloseunequip_Click();
}

void Main::cmdcloseunequip_Click() {
    if (unequipframe) unequipframe->hide();
    Game().Flags.Block.Close(Blocker::UnEquipArea);
}

}  // namespace mv
