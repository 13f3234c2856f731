#pragma once
// The tileset creator TilesetCreator: builds a tileset picture of 50 x 50
// tiles from blocks of any picture, sets the passability of each tile and
// saves both into "\tilesets". Opened and hidden by the level editor's
// "Create/Edit Tileset"; loaded once, afterwards only hidden and shown.
#include <array>

#include <QWidget>

#include "creators/tileset_rules.h"
#include "editor/map/common_dialog.h"
#include "platform/graphics/picture.h"
#include "state/held_file.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;

namespace mv {

class LevelMaker;

namespace platform {
class PictureBox;
}

class TilesetCreator : public QWidget {
    Q_OBJECT

public:
    explicit TilesetCreator(QWidget* parent = nullptr);
    ~TilesetCreator() override;

    static TilesetCreator& Get();
    static TilesetCreator* Existing();

    // The level editor's "Create/Edit Tileset": hides the window when it is
    // shown (clearing the editor's tool flag), otherwise shows it while no
    // other tool window is open.
    static void ToggleFromEditor(LevelMaker& editor);

    // The level editor it was opened from (its tool flag and loaded tileset).
    LevelMaker* editor = nullptr;

    // --- State ---
    TilesetWork work;
    bool SetPassable = true;
    std::array<bool, 2> SlotLocked{};
    int BlockX = 0;
    int BlockY = 0;
    platform::Picture source;  // the picture of "Load Picture"
    CommonDialog tilesetcdb;

    // --- Procedures and handlers ---
    void ResetForm();
    void UpdateTiles();
    void Form_Load();
    void cmdreset_Click();
    void cmdclearselected_Click(int Index);
    // 0 Load Picture, 1 Load Tileset, 2 Close, 3 Save Tileset. Close and
    // Save answer false when the window stays as it was (cancelled, refused
    // or failed).
    bool cmdtilesetops_Click(int Index);
    void tileops_Click(int Index);
    void lblsetp_Click(int Index);
    void lblshowpass_Click(int Index);
    // Mouse positions in pixels of the box.
    void picloadedpic_MouseDown(Qt::MouseButton button, int px, int py);
    void picloadedpic_MouseMove(int px, int py);
    void picwholepic_MouseDown(Qt::MouseButton button, int px, int py);
    void picwholepic_MouseMove(int px, int py);

    // The tile of the whole tileset a view pixel shows.
    int ViewTileX(int px) const;
    int ViewTileY(int py) const;

    // --- Controls ---
    QGroupBox* tilesetframe = nullptr;
    platform::PictureBox* picwholepic = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    std::array<QLabel*, 100> lblshowpass{};
    QFrame* showselected1 = nullptr;
    std::array<QRadioButton*, 2> tileops{};
    QGroupBox* passframe = nullptr;
    std::array<QLabel*, 2> lblsetp{};
    QGroupBox* graphicstools = nullptr;
    QLabel* lblcurpath = nullptr;
    QScrollArea* sourceArea = nullptr;
    platform::PictureBox* picloadedpic = nullptr;
    QFrame* showselected = nullptr;
    std::array<platform::PictureBox*, 2> picselected{};
    std::array<QFrame*, 2> slotOutline{};  // Shape1, Shape4
    std::array<QPushButton*, 2> cmdclearselected{};
    QCheckBox* chkauto = nullptr;
    std::array<QPushButton*, 4> cmdtilesetops{};
    QPushButton* cmdreset = nullptr;

private:
    bool SaveTileset();
    void LoadTileset();
    void LoadPicture();
    bool CloseWindow();
    // Asks before unsaved work is dropped; false: keep it.
    bool MayDiscard();
    void SetOutline(int slot, bool locked);
    void ShowFailure(const std::string& what, const std::string& path, const std::string& error);
    bool hasSource_ = false;
    // The tileset file and its picture as the last load read them or the
    // last save wrote them: neither is written over unasked once another
    // window or program wrote it.
    HeldFile heldFile_;
    HeldFile heldPicture_;
};

}  // namespace mv
