// The player's panels of the game window: the side panel right of the map
// view (name, race, gold, three bars, the carried items and their two
// commands), the "Player Stats" frame and the "Player Inventory" frame, both
// opened over the map view. Only the controls and their wiring live here;
// what they show is written by UpdateStats.
#include <functional>
#include <utility>

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/click_handler.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/selected_line.h"
#include "player/panel_colours.h"
#include "state/main_window.h"

namespace mv {

namespace {

// The map view's place: both frames open over it.
constexpr int kViewLeft = 16;
constexpr int kViewTop = 40;
constexpr int kViewWidth = 432;
constexpr int kViewHeight = 408;
// The side panel's column.
constexpr int kPanelLeft = 464;
constexpr int kPanelWidth = 320;
// A full bar is 2880 twips, 192 pixels.
constexpr int kBarPixels = 192;

// A label that acts as a button.
void MakeClickable(QWidget* label, std::function<void()> handler) {
    platform::OnClick(label, std::move(handler));
    label->setCursor(Qt::PointingHandCursor);
}

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

QLabel* Text(QWidget* parent, const char* text, int x, int y, int w = 0, const QColor& colour = Qt::white) {
    auto* label = platform::PlainLabel(QString::fromLatin1(text), parent);
    SetPanelTextColour(label, colour);
    if (w > 0) label->setGeometry(x, y, w, 18);
    else {
        label->adjustSize();
        label->move(x, y);
    }
    return label;
}

QLabel* Value(QWidget* parent, int x, int y, int w, const QColor& colour) {
    auto* label = platform::PlainLabel(parent);
    label->setGeometry(x, y, w, 18);
    SetPanelTextColour(label, colour);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* Command(QWidget* parent, const char* text, int x, int y) {
    QLabel* label = Text(parent, text, x, y, 0, QColor(96, 160, 255));
    label->setStyleSheet(label->styleSheet() + QStringLiteral(" font-weight: bold;"));
    label->adjustSize();
    return label;
}

void Title(QFrame* frame, const char* text) {
    QLabel* title = Text(frame, text, 8, 4);
    title->setStyleSheet(title->styleSheet() + QStringLiteral(" font-weight: bold;"));
    title->adjustSize();
}

// The letters are the game's commands, also while a list has the keys.
QListWidget* List(QWidget* parent, int x, int y, int w, int h) {
    auto* list = new platform::CommandKeyList(parent);
    list->setGeometry(x, y, w, h);
    return list;
}

// A bar in its box: the box's inside is a full bar wide.
QFrame* Bar(QFrame* box, const QColor& colour) {
    auto* bar = new QFrame(box);
    bar->setGeometry(1, 1, kBarPixels, 12);
    bar->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
    return bar;
}

QFrame* BarBox(QWidget* parent, int x, int y) {
    auto* box = new QFrame(parent);
    box->setGeometry(x, y, kBarPixels + 2, 14);
    box->setStyleSheet(QStringLiteral("background-color: rgb(40, 40, 40);"));
    return box;
}

}  // namespace

void Main::BuildPlayerPanels() {
    // The side panel.
    const char* panelCaptions[] = {"Name:", "Race:", "Gold:", "Hit Points:", "Skill Points:", "Exp. Till Level Up:",
                                   "Player Items:"};
    const int captionTops[] = {44, 64, 84, 112, 150, 188, 228};
    for (int i = 0; i < 7; ++i)
        lbllabel[i] = Text(this, panelCaptions[i], kPanelLeft + 8, captionTops[i], 150);
    const QColor panelColours[] = {Rgb(192, 192, 192), Rgb(192, 192, 192), Rgb(255, 255, 0)};
    for (int i = 0; i < 3; ++i)
        lblPStats[i] = Value(this, kPanelLeft + 64, captionTops[i], kPanelWidth - 72, panelColours[i]);
    Picture2 = BarBox(this, kPanelLeft + 8, 130);
    HPInd = Bar(Picture2, Rgb(128, 0, 0));
    Picture1 = BarBox(this, kPanelLeft + 8, 168);
    SPInd = Bar(Picture1, Rgb(128, 0, 128));
    Picture3 = BarBox(this, kPanelLeft + 8, 206);
    ExpInd = Bar(Picture3, Rgb(0, 128, 128));
    lstPItems = List(this, kPanelLeft + 8, 248, kPanelWidth - 16, 200);
    // A click hands the keys back to the map; the arrows that F gave the
    // list keep them, to choose the line U and D act on.
    platform::OnLineClicked(lstPItems, [this] { lstPItems_Click(); });
    const char* itemCommands[] = {"(U)se Item", "(D)rop Item"};
    for (int i = 0; i < 2; ++i) {
        lblItems[i] = Command(this, itemCommands[i], kPanelLeft + 8 + 160 * i, 456);
        MakeClickable(lblItems[i], [this, i] { lblItems_Click(i); });
    }

    // "Player Stats", over the map view.
    PlayerInfoFrame->setObjectName(QStringLiteral("PlayerInfoFrame"));
    PlayerInfoFrame->setGeometry(kViewLeft, kViewTop, kViewWidth, kViewHeight);
    SetPanelGround(PlayerInfoFrame);
    Title(PlayerInfoFrame, "Player Stats");
    struct Row {
        int value;
        const char* caption;
        QColor colour;
    };
    // Left column: who the player is and the numbers the bonuses touch.
    // Beside the worn pieces it shows figures only, so its values keep to
    // their own column.
    const Row leftRows[] = {
        {0, "Name:", Rgb(128, 128, 128)},      {1, "Race:", Rgb(128, 128, 128)},
        {11, "Level:", Rgb(0, 128, 128)},      {9, "HP:", Rgb(0, 128, 0)},
        {10, "SP:", Rgb(128, 0, 128)},         {2, "Attack:", Rgb(192, 0, 0)},
        {3, "Defence:", Rgb(0, 0, 192)},       {25, "Speed:", Rgb(192, 0, 0)},
        {26, "Agility:", Rgb(0, 0, 192)},      {24, "Skill Level:", Rgb(0, 0, 128)},
        {27, "Gold Crowns:", Rgb(255, 255, 0)}, {28, "Days Passed:", Rgb(0, 128, 128)},
    };
    constexpr int kRowHeight = 22;
    constexpr int kLeftValue = 96;
    constexpr int kLeftValueWidth = 80;  // "1000 / 1000" in bold
    constexpr int kRightColumn = 180;
    int top = 30;
    for (const Row& row : leftRows) {
        lblplayerstats[row.value] = Text(PlayerInfoFrame, row.caption, 8, top, kLeftValue - 8);
        // The name's and the race's rows have the frame's width, but for the
        // durability column's heading at the race's far end.
        const int width = row.value == 0 || row.value == 1 ? 264 : kLeftValueWidth;
        plabels[row.value] = Value(PlayerInfoFrame, kLeftValue, top, width, row.colour);
        top += kRowHeight;
    }
    Label6 = lblplayerstats[28];
    // Right column, from the level's row down: the six worn pieces with
    // their durability, under its heading.
    lblplayerstats[17] = Text(PlayerInfoFrame, "Durability:", 362, 30 + kRowHeight, 66);
    lblplayerstats[17]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const Row slotRows[] = {
        {4, "Weapon:", Rgb(192, 0, 0)}, {5, "Armour:", Rgb(0, 0, 192)}, {6, "Shield:", Rgb(0, 0, 192)},
        {7, "Helmet:", Rgb(0, 0, 192)}, {8, "Boots:", Rgb(0, 0, 192)},  {16, "Gloves:", Rgb(0, 0, 192)},
    };
    top = 30 + 2 * kRowHeight;
    int durability = 17;
    for (const Row& row : slotRows) {
        // Room for "Hunting Crossbow" in bold and "120/120" beside it.
        lblplayerstats[row.value] = Text(PlayerInfoFrame, row.caption, kRightColumn, top, 54);
        plabels[row.value] = Value(PlayerInfoFrame, kRightColumn + 56, top, 132, row.colour);
        plabels[durability] = Value(PlayerInfoFrame, 370, top, 58, Rgb(192, 192, 192));
        plabels[durability]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ++durability;
        top += kRowHeight;
    }
    top += 16;
    lblplayerstats[14] = Text(PlayerInfoFrame, "Estimated Damage:", kRightColumn, top, 124);
    plabels[14] = Value(PlayerInfoFrame, kRightColumn + 124, top, 124, Rgb(192, 0, 0));
    top += kRowHeight;
    lblplayerstats[15] = Text(PlayerInfoFrame, "Gross Protection:", kRightColumn, top, 124);
    plabels[15] = Value(PlayerInfoFrame, kRightColumn + 124, top, 124, Rgb(0, 0, 192));
    top += kRowHeight + 8;
    lblplayerstats[23] = Text(PlayerInfoFrame, "Combat Mastery:", kRightColumn, top, 124);
    plabels[23] = Value(PlayerInfoFrame, kRightColumn, top + 20, 248, Rgb(0, 192, 192));
    // Bottom rows: the experience, whose captions are long.
    lblplayerstats[12] = Text(PlayerInfoFrame, "Total Experience Points:", 8, 320, 180);
    plabels[12] = Value(PlayerInfoFrame, 192, 320, 120, Rgb(0, 128, 128));
    lblplayerstats[13] = Text(PlayerInfoFrame, "Experience Till Next Level:", 8, 342, 180);
    plabels[13] = Value(PlayerInfoFrame, 192, 342, 120, Rgb(0, 128, 128));
    cmdpstatsclose = new QPushButton(QStringLiteral("(C)lose"), PlayerInfoFrame);
    cmdpstatsclose->setGeometry(kViewWidth - 96, kViewHeight - 36, 88, 28);
    cmdpstatsclose->setFocusPolicy(Qt::NoFocus);
    connect(cmdpstatsclose, &QPushButton::clicked, this, [this] { cmdpstatsclose_Click(); });

    // "Player Inventory", over the map view: the equipment on the left, the
    // learned skills on the right.
    inventoryframe->setObjectName(QStringLiteral("inventoryframe"));
    inventoryframe->setGeometry(kViewLeft, kViewTop, kViewWidth, kViewHeight);
    SetPanelGround(inventoryframe);
    Title(inventoryframe, "Player Inventory");
    Text(inventoryframe, "Player Equipment", 8, 24);
    inventorylistbox = List(inventoryframe, 8, 42, 200, 120);
    lblinventory[0] = Text(inventoryframe, "Power:", 8, 168, 56);
    lblinventory[1] = Value(inventoryframe, 64, 168, 144, Qt::white);
    lblinventory[2] = Text(inventoryframe, "Special:", 8, 186, 56);
    lblinventory[3] = Value(inventoryframe, 64, 186, 144, Qt::white);
    Text(inventoryframe, "Where it is used: ", 8, 204, 108);
    lblinventory[4] = Value(inventoryframe, 120, 204, 96, Qt::white);
    Text(inventoryframe, "Bonus Qualities:", 8, 226);
    bonusqualitiesbox = List(inventoryframe, 8, 244, 200, 90);
    platform::OnLineChosen(bonusqualitiesbox, [this] { bonusqualitiesbox_Click(); });
    const std::pair<int, const char*> equipmentCommands[] = {{2, "(E)quip"}, {3, "(U)n-Equip"}, {1, "(D)rop"}};
    int left = 8;
    for (const auto& [index, caption] : equipmentCommands) {
        lbluseitem[index] = Command(inventoryframe, caption, left, 344);
        MakeClickable(lbluseitem[index], [this, i = index] { lbluseitem_Click(i); });
        left += lbluseitem[index]->width() + 16;
    }

    Text(inventoryframe, "Player Skills:", 224, 24);
    lstpspells = List(inventoryframe, 224, 42, 200, 170);
    // The chosen skill's details: a click or an arrow chooses it.
    platform::OnLineChosen(lstpspells, [this] { lstpspells_Click(); });
    const char* skillCaptions[] = {"SP Needed:", "Estimates:", "Min. Skill Level:"};
    for (int i = 0; i < 3; ++i) Label5[i] = Text(inventoryframe, skillCaptions[i], 224, 222 + 22 * i, 112);
    lblmpneeded = Value(inventoryframe, 336, 222, 88, Qt::white);
    lblInfo = Value(inventoryframe, 336, 244, 88, Qt::white);
    lblminsp = Value(inventoryframe, 336, 266, 88, Qt::white);
    cmdpinventclose = new QPushButton(QStringLiteral("(C)lose"), inventoryframe);
    cmdpinventclose->setGeometry(kViewWidth - 96, kViewHeight - 36, 88, 28);
    cmdpinventclose->setFocusPolicy(Qt::NoFocus);
    connect(cmdpinventclose, &QPushButton::clicked, this, [this] { cmdpinventclose_Click(); });
}

}  // namespace mv
