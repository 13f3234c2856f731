#pragma once
// The one owner of the game window's block. Everything that blocks the game
// window opens and closes here; the window is blocked (`unloaded`) exactly
// while at least one of them is open, and its panels are busy (`mainbusy`)
// exactly while the notice or the Un-Equip area is. Nobody keeps a copy of
// the block to put back later: closing one thing can never lift the block of
// another, nor bring back the block of something already closed.
#include <cstdint>

namespace mv {

enum class Blocker : std::uint8_t {
    Notice,        // the pop-up notice
    Message,       // the message window
    Prompt,        // the prompt of an event run
    Shop,          // the shop's greeting and its trading frame
    Journal,       // "Journal"
    Inventory,     // "Player Inventory"
    StatsFrame,    // "Player Stats"
    GroundFrame,   // "Items on the Ground"
    UnEquipArea,   // "Un-Equip Area" (busies the panels, the inventory holds the block)
    NewGameFrame,  // the New Game frame and its character window
    LevelEditor,   // the game window is hidden behind the level editor
    DeadGame,      // the game ended in death, until a new game or the intro takes over
};
inline constexpr int kBlockerCount = static_cast<int>(Blocker::DeadGame) + 1;

// What belongs to the game in play and ends with it: its frames, message,
// prompt and shop. The notice says what became of the game and stays for
// the player to read; the level editor and the dead game stand for the game
// being gone and are closed by what takes its place.
constexpr bool BelongsToTheGame(Blocker b) {
    switch (b) {
        case Blocker::Message:
        case Blocker::Prompt:
        case Blocker::Shop:
        case Blocker::Journal:
        case Blocker::Inventory:
        case Blocker::StatsFrame:
        case Blocker::GroundFrame:
        case Blocker::UnEquipArea:
        case Blocker::NewGameFrame:
            return true;
        case Blocker::Notice:
        case Blocker::LevelEditor:
        case Blocker::DeadGame:
            return false;
    }
    return false;
}

class WindowBlock {
public:
    // Opening what is already open, or closing what is not, changes nothing.
    void Open(Blocker b) {
        // A notice of the Un-Equip area (a refusal) stays on screen once the
        // area closes, but leaves the inventory's commands free.
        if (b == Blocker::Notice && !IsOpen(Blocker::Notice) && IsOpen(Blocker::UnEquipArea))
            open_ |= kUnEquipNotice;
        else
            open_ |= Bit(b);
    }
    void Close(Blocker b) { open_ &= ~(Bit(b) | (b == Blocker::Notice ? kUnEquipNotice : 0)); }
    bool IsOpen(Blocker b) const {
        return (open_ & (Bit(b) | (b == Blocker::Notice ? kUnEquipNotice : 0))) != 0;
    }

    // `unloaded`: something that blocks the window is open.
    bool Held() const { return (open_ & ~Bit(Blocker::UnEquipArea)) != 0; }
    // `mainbusy`: the notice or the Un-Equip area is open over the panels.
    bool PanelsBusy() const { return (open_ & (Bit(Blocker::Notice) | Bit(Blocker::UnEquipArea))) != 0; }

private:
    static constexpr std::uint32_t Bit(Blocker b) { return std::uint32_t{1} << static_cast<unsigned>(b); }
    static constexpr std::uint32_t kUnEquipNotice = std::uint32_t{1} << 31;
    std::uint32_t open_ = 0;
};

}  // namespace mv
