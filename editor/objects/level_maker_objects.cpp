// The level editor's object tools: their menus and frames, and how they
// follow a new or loaded level.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/followed_text_box.h"
#include "editor/objects/object_tools.h"
#include "editor/objects/level_enemies.h"
#include "editor/objects/message_tiles.h"
#include "editor/objects/tool_window_text.h"
#include "editor/objects/warp_tiles.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/proposed_value.h"
#include "platform/ui/selected_line.h"
#include "platform/ui/window_keys.h"

namespace mv {

namespace {

constexpr int kFrameLeft = 304;
constexpr int kFrameTop = 104;

QGroupBox* Frame(QWidget* parent, const char* title, int w, int h) {
    auto* f = new QGroupBox(QString::fromLatin1(title), parent);
    f->setGeometry(kFrameLeft, kFrameTop, w, h);
    f->setAutoFillBackground(true);
    f->hide();
    platform::FocusFollowsFrame(f);  // it takes the focus when it opens and gives it back when it closes
    return f;
}

// A frame inside a tool frame, grouping some of its boxes under a caption.
QGroupBox* Group(QWidget* parent, const char* title, int x, int y, int w, int h) {
    auto* g = new QGroupBox(QString::fromLatin1(title), parent);
    g->setGeometry(x, y, w, h);
    return g;
}

QLabel* Label(QWidget* parent, const char* text, int x, int y, int w = 120) {
    auto* l = platform::PlainLabel(QString::fromLatin1(text), parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

QLineEdit* Box(QWidget* parent, int x, int y, int w) {
    auto* b = new QLineEdit(parent);
    b->setGeometry(x, y, w, 22);
    return b;
}

QPushButton* Button(QWidget* parent, const char* text, int x, int y, int w = 90) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setGeometry(x, y, w, 26);
    return b;
}

template <class Box = platform::LineList>
Box* List(QWidget* parent, int x, int y, int w, int h) {
    auto* l = new Box(parent);
    l->setGeometry(x, y, w, h);
    return l;
}

QPlainTextEdit* TextArea(QWidget* parent, int x, int y, int w, int h) {
    auto* t = new platform::PlainTextBox(parent);
    t->setGeometry(x, y, w, h);
    return t;
}

}  // namespace

ObjectTools& MakeObjectTools(QWidget& window) { return *new ObjectTools(&window); }

void LevelMaker::BuildObjectTools() {
    ObjectTools& t = tools;
    auto on = [this](QAction* a, auto handler) { connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); }); };
    auto click = [this](QPushButton* b, auto handler) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };

    // Menus: "&Map", "&Tools", "&Edit", "&Insert", "&Help".
    t.mnuTools = new QMenu(QStringLiteral("&Tools"), menuBar);
    menuBar->insertMenu(mnuEdit->menuAction(), t.mnuTools);
    t.mnuToolsNPC = t.mnuTools->addAction(QStringLiteral("NPC Creator"));
    t.mnuToolsEnCreator = t.mnuTools->addAction(QStringLiteral("Enemy Creator"));
    t.mnuToolsMiscCreator = t.mnuTools->addAction(QStringLiteral("Equipment Creator"));
    t.mnuToolsSpellCreator = t.mnuTools->addAction(QStringLiteral("Skill Creator"));
    t.mnuToolsItemCreator = t.mnuTools->addAction(QStringLiteral("Item Creator"));
    t.mnuToolFile = t.mnuTools->addAction(QStringLiteral("Morvane File Editor"));
    t.mnuToolsMidi = t.mnuTools->addAction(QStringLiteral("Midi Player"));
    t.mnuToolsPixwright = t.mnuTools->addAction(QStringLiteral("Pixwright"));
    on(t.mnuToolsNPC, &LevelMaker::mnuToolsNPC_Click);
    on(t.mnuToolsEnCreator, &LevelMaker::mnuToolsEnCreator_Click);
    on(t.mnuToolsMiscCreator, &LevelMaker::mnuToolsMiscCreator_Click);
    on(t.mnuToolsSpellCreator, &LevelMaker::mnuToolsSpellCreator_Click);
    on(t.mnuToolsItemCreator, &LevelMaker::mnuToolsItemCreator_Click);
    on(t.mnuToolFile, &LevelMaker::mnuToolFile_Click);
    on(t.mnuToolsMidi, &LevelMaker::mnuToolsMidi_Click);
    on(t.mnuToolsPixwright, &LevelMaker::mnuToolsPixwright_Click);
    on(mnuMapTilesCreate, &LevelMaker::mnuMapTilesCreate_Click);
    on(mnuFileCreateVantor, &LevelMaker::mnuFileCreateVantor_Click);
    on(mnuFileEditVantor, &LevelMaker::mnuFileEditVantor_Click);

    t.mnuEditWarps = mnuEdit->addAction(QStringLiteral("Warps"));
    t.mnuEditMessages = mnuEdit->addAction(QStringLiteral("Messages"));
    t.mnuEditScreenWarps = mnuEdit->addAction(QStringLiteral("Screen Warps"));
    t.mnuEditGIs = mnuEdit->addAction(QStringLiteral("Ground Items"));
    t.mnuEditNPCs = mnuEdit->addAction(QStringLiteral("NPCs"));
    t.mnuEditImages = mnuEdit->addAction(QStringLiteral("Images"));
    t.mnuevents = mnuEdit->addAction(QStringLiteral("Level Events"));
    t.mnuEditEnemyLevels = mnuEdit->addAction(QStringLiteral("Level Enemies"));
    t.mnuEditMusic = mnuEdit->addAction(QStringLiteral("Level Music"));
    on(t.mnuEditWarps, &LevelMaker::mnuEditWarps_Click);
    on(t.mnuEditMessages, &LevelMaker::mnuEditMessages_Click);
    on(t.mnuEditScreenWarps, &LevelMaker::mnuEditScreenWarps_Click);
    on(t.mnuEditGIs, &LevelMaker::mnuEditGIs_Click);
    on(t.mnuevents, &LevelMaker::mnuevents_Click);
    on(t.mnuEditEnemyLevels, &LevelMaker::mnuEditEnemyLevels_Click);
    on(t.mnuEditMusic, &LevelMaker::mnuEditMusic_Click);
    on(t.mnuEditNPCs, &LevelMaker::mnuEditNPCs_Click);

    t.mnuInsert = menuBar->addMenu(QStringLiteral("&Insert"));
    t.mnuInsertImage = t.mnuInsert->addAction(QStringLiteral("Image"));
    t.mnuInsertNPC = t.mnuInsert->addAction(QStringLiteral("NPC"));
    t.mnuInsertGI = t.mnuInsert->addAction(QStringLiteral("Ground Item"));
    t.mnuInsertEvent = t.mnuInsert->addAction(QStringLiteral("Level Event"));
    on(t.mnuInsertImage, &LevelMaker::mnuInsertImage_Click);
    on(t.mnuInsertNPC, &LevelMaker::mnuInsertNPC_Click);
    on(t.mnuInsertGI, &LevelMaker::mnuInsertGI_Click);
    on(t.mnuInsertEvent, &LevelMaker::mnuInsertEvent_Click);

    t.mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    t.mnuHelpGeneral = t.mnuHelp->addAction(QStringLiteral("I Need Help!"));
    t.mnuHelpAbout = t.mnuHelp->addAction(QStringLiteral("About 'Morvane'"));
    on(t.mnuHelpGeneral, &LevelMaker::mnuHelpGeneral_Click);
    on(t.mnuHelpAbout, &LevelMaker::mnuHelpAbout_Click);

    // "Warp Properties"
    t.WarpFrame = Frame(this, "Warp Properties", 300, 150);
    Label(t.WarpFrame, "Target Level", 10, 22);
    t.txtTargLevel = Box(t.WarpFrame, 10, 44, 180);
    t.cmdBrowse = Button(t.WarpFrame, "Browse", 200, 42);
    Label(t.WarpFrame, "- Target X -", 10, 72);
    t.txtTargx = Box(t.WarpFrame, 10, 92, 60);
    Label(t.WarpFrame, "- Target Y -", 100, 72);
    t.txtTargy = Box(t.WarpFrame, 100, 92, 60);
    t.cmdDoneWarp = Button(t.WarpFrame, "Done", 200, 82);
    t.cmdcancelwarp = Button(t.WarpFrame, "Cancel", 200, 112);
    click(t.cmdBrowse, &LevelMaker::cmdBrowse_Click);
    click(t.cmdDoneWarp, &LevelMaker::cmdDoneWarp_Click);
    click(t.cmdcancelwarp, &LevelMaker::cmdcancelwarp_Click);

    // "Edit Warps"
    t.EditWarps = Frame(this, "Edit Warps", 400, 250);
    Label(t.EditWarps, "Available Warps", 10, 22);
    t.curwarps = List(t.EditWarps, 10, 44, 110, 190);
    Label(t.EditWarps, "- Warp X -", 130, 22);
    t.updWarpx = Box(t.EditWarps, 130, 44, 60);
    Label(t.EditWarps, "- Warp Y -", 210, 22);
    t.updWarpy = Box(t.EditWarps, 210, 44, 60);
    Label(t.EditWarps, "Target Level", 130, 72);
    t.updTargLevel = Box(t.EditWarps, 130, 92, 160);
    t.cmdBrowse1 = Button(t.EditWarps, "Browse", 300, 90);
    Label(t.EditWarps, "- Target X -", 130, 120);
    t.updTargx = Box(t.EditWarps, 130, 140, 60);
    Label(t.EditWarps, "- Target Y -", 210, 120);
    t.updTargy = Box(t.EditWarps, 210, 140, 60);
    t.cmdUpdateWarp = Button(t.EditWarps, "Update", 130, 180);
    t.cmdDeleteWarp = Button(t.EditWarps, "Delete Warp", 225, 180);
    t.cmdCancelWarpUpd = Button(t.EditWarps, "Close", 130, 212);
    // The coordinates come from a click on the map or from the warp picked.
    for (QLineEdit* box : {t.txtTargx, t.txtTargy, t.updWarpx, t.updWarpy, t.updTargx, t.updTargy})
        platform::ProposesValues(box);
    platform::OnLineChosen(t.curwarps, [this] { curwarps_Click(); });
    connect(t.updWarpx, &QLineEdit::textChanged, this, [this] { updWarpx_Change(); });
    connect(t.updWarpy, &QLineEdit::textChanged, this, [this] { updWarpy_Change(); });
    click(t.cmdBrowse1, &LevelMaker::cmdBrowse1_Click);
    click(t.cmdUpdateWarp, &LevelMaker::cmdUpdateWarp_Click);
    click(t.cmdDeleteWarp, &LevelMaker::cmdDeleteWarp_Click);
    click(t.cmdCancelWarpUpd, &LevelMaker::cmdCancelWarpUpd_Click);

    // "Message Properties" and "Edit Messages": the message's cell, its
    // source and text, and its activation, each in a frame of its own.
    auto messageArea = [&](QGroupBox* f, int left, int first, const char* textCaption, QPlainTextEdit*& giver,
                           QPlainTextEdit*& text, QRadioButton*& touch, QRadioButton*& enters) {
        auto* cell = Group(f, "Message Tile Location", left, 20, 300, 48);
        Label(cell, "Msg. Tile X:", 8, 20, 76);
        t.txtmsgcoord[first] = Box(cell, 84, 18, 50);
        Label(cell, "Msg. Tile Y:", 146, 20, 76);
        t.txtmsgcoord[first + 1] = Box(cell, 222, 18, 50);
        platform::ProposesValues(t.txtmsgcoord[first]);  // the clicked tile
        platform::ProposesValues(t.txtmsgcoord[first + 1]);
        auto* info = Group(f, textCaption, left, 72, 300, 176);
        Label(info, "Message Source: (EG: John) ", 8, 18, 200);
        giver = TextArea(info, 8, 38, 284, 26);
        text = TextArea(info, 8, 68, 284, 100);
        auto* activation = Group(f, "Activation Options", left, 252, 300, 44);
        touch = new QRadioButton(QStringLiteral("Player Touch's Tile"), activation);
        touch->setGeometry(8, 18, 144, 20);
        enters = new QRadioButton(QStringLiteral("Player Enters Level"), activation);
        enters->setGeometry(152, 18, 144, 20);
        touch->setChecked(true);
        for (int i : {first, first + 1})
            connect(t.txtmsgcoord[i], &QLineEdit::textChanged, this, [this, i] { txtmsgcoord_Change(i); });
    };
    t.msgframe = Frame(this, "Message Properties", 320, 340);
    messageArea(t.msgframe, 10, 0, "Enter Message Info", t.txtmsggiver, t.rtfmessage, t.optptouchs, t.optpenters);
    t.cmdokmsg = Button(t.msgframe, "OK", 10, 304);
    t.cmdcancelmsg = Button(t.msgframe, "Cancel", 110, 304);
    connect(t.optptouchs, &QRadioButton::clicked, this, [this] { optptouchs_Click(); });
    connect(t.optpenters, &QRadioButton::clicked, this, [this] { optpenters_Click(); });
    click(t.cmdokmsg, &LevelMaker::cmdokmsg_Click);
    click(t.cmdcancelmsg, &LevelMaker::cmdcancelmsg_Click);

    t.msgedit = Frame(this, "Edit Messages", 430, 340);
    Label(t.msgedit, "Message Coords:", 10, 22, 110);
    t.curmsg = List(t.msgedit, 10, 44, 100, 252);
    messageArea(t.msgedit, 120, 2, "Message", t.updmsggiver, t.updmessage, t.updptouchs, t.updpenters);
    t.cmdmsgupdate = Button(t.msgedit, "Update Message", 120, 304, 110);
    t.cmdmsgdelete = Button(t.msgedit, "Delete Message", 235, 304, 110);
    t.cmdmsgcancel = Button(t.msgedit, "Close", 350, 304, 60);
    platform::OnLineChosen(t.curmsg, [this] { curmsg_Click(); });
    connect(t.updptouchs, &QRadioButton::clicked, this, [this] { updptouchs_Click(); });
    connect(t.updpenters, &QRadioButton::clicked, this, [this] { updpenters_Click(); });
    click(t.cmdmsgupdate, &LevelMaker::cmdmsgupdate_Click);
    click(t.cmdmsgdelete, &LevelMaker::cmdmsgdelete_Click);
    click(t.cmdmsgcancel, &LevelMaker::cmdmsgcancel_Click);

    // "Screen Warps"
    t.screenwarpsframe = Frame(this, "Screen Warps", 420, 190);
    const char* edges[4] = {"Top", "Bottom", "Left", "Right"};
    for (int i = 0; i < 4; ++i) {
        Label(t.screenwarpsframe, edges[i], 10, 26 + 30 * i, 50);
        t.lblscreenwarp[i] = Label(t.screenwarpsframe, "", 60, 26 + 30 * i, 180);
        t.cmdwbrowse[i] = Button(t.screenwarpsframe, "Browse", 245, 22 + 30 * i, 80);
        t.cmdclear1[i] = Button(t.screenwarpsframe, "Clear", 330, 22 + 30 * i, 80);
        connect(t.cmdwbrowse[i], &QPushButton::clicked, this, [this, i] { cmdwbrowse_Click(i); });
        connect(t.cmdclear1[i], &QPushButton::clicked, this, [this, i] { cmdclear1_Click(i); });
    }
    t.cmdDone = Button(t.screenwarpsframe, "Done", 10, 152);
    t.cmdcancelswarps = Button(t.screenwarpsframe, "Cancel", 110, 152);
    click(t.cmdDone, &LevelMaker::cmdDone_Click);
    click(t.cmdcancelswarps, &LevelMaker::cmdcancelswarps_Click);

    // "Ground Items" with its "New Pile" panel
    t.GIFrame = Frame(this, "Ground Items", 430, 300);
    t.lstGIs = List(t.GIFrame, 10, 24, 300, 230);
    const char* pileButtons[7] = {"Create", "Remove", "Close", "OK", "Cancel", "Choose Location", "Edit"};
    t.NPFrame = new QGroupBox(QStringLiteral("New Pile"), t.GIFrame);
    t.NPFrame->setGeometry(0, 0, 430, 300);
    t.NPFrame->setAutoFillBackground(true);
    t.NPFrame->hide();
    platform::FocusFollowsFrame(t.NPFrame);
    for (int i = 0; i < 7; ++i) {
        const bool panel = i >= 3 && i <= 5;
        const int row = i == 6 ? 2 : i == 2 ? 3 : i;
        t.cmdGIs[i] = panel ? Button(t.NPFrame, pileButtons[i], 10 + 120 * (i - 3), 264, 115)
                            : Button(t.GIFrame, pileButtons[i], 320, 24 + 32 * row);
        connect(t.cmdGIs[i], &QPushButton::clicked, this, [this, i] { cmdGIs_Click(i); });
    }
    Label(t.NPFrame, "Variable:", 10, 24, 60);
    t.txtVar = Box(t.NPFrame, 70, 22, 140);
    t.lblCoords = Label(t.NPFrame, "0, 0", 230, 24, 100);
    Label(t.NPFrame, "In Pile:", 10, 50);
    Label(t.NPFrame, "Choices:", 240, 50);
    // The choices are every piece of equipment and every item: tens of
    // thousands of entries.
    t.lstNP[0] = List<platform::EntryList>(t.NPFrame, 10, 70, 180, 185);
    t.lstNP[1] = List<platform::EntryList>(t.NPFrame, 240, 70, 180, 185);
    t.cmdMoveNP[0] = Button(t.NPFrame, "<--", 195, 120, 40);
    t.cmdMoveNP[1] = Button(t.NPFrame, "-->", 195, 160, 40);
    for (int i = 0; i < 2; ++i) {
        connect(t.cmdMoveNP[i], &QPushButton::clicked, this, [this, i] { cmdMoveNP_Click(i); });
        platform::OnLineChosen(t.lstNP[i], [this, i] { lstNP_Click(i); });
    }
    // Tab goes down the buttons beside the piles, and round the new pile as
    // it reads: its variable, the pile, the arrows between the lists, the
    // choices, then its buttons.
    QWidget::setTabOrder(t.cmdGIs[1], t.cmdGIs[6]);
    QWidget* const pileRound[] = {t.txtVar,       t.lstNP[0],  t.cmdMoveNP[0], t.cmdMoveNP[1],
                                  t.lstNP[1],     t.cmdGIs[3], t.cmdGIs[4],    t.cmdGIs[5]};
    for (std::size_t i = 1; i < std::size(pileRound); ++i) QWidget::setTabOrder(pileRound[i - 1], pileRound[i]);

    // "Level Enemies" with its picker "Enemy List"
    t.EnLevFrame = Frame(this, "Level Enemies", 420, 300);
    Label(t.EnLevFrame, "Enemies that are on this level:", 10, 22, 250);
    t.levenemies = List(t.EnLevFrame, 10, 44, 280, 200);
    t.cmdaddenem = Button(t.EnLevFrame, "Add", 300, 44);
    t.cmdremenem = Button(t.EnLevFrame, "Remove", 300, 76);
    t.cmdcreateset = Button(t.EnLevFrame, "Create Set", 300, 108);
    t.cmdloadset = Button(t.EnLevFrame, "Load Set", 300, 140);
    t.cmdCancelEn = Button(t.EnLevFrame, "Close", 300, 172);
    Label(t.EnLevFrame, "Encounter Rate:", 10, 256, 100);
    txtencounter->setParent(t.EnLevFrame);
    txtencounter->setGeometry(110, 254, 50, 22);
    txtencounter->show();
    QWidget::setTabOrder(t.cmdCancelEn, txtencounter);  // Tab reaches it after the list and its buttons, as it reads
    Label(t.EnLevFrame, "%", 165, 256, 20);
    click(t.cmdaddenem, &LevelMaker::cmdaddenem_Click);
    click(t.cmdremenem, &LevelMaker::cmdremenem_Click);
    click(t.cmdcreateset, &LevelMaker::cmdcreateset_Click);
    click(t.cmdloadset, &LevelMaker::cmdloadset_Click);
    click(t.cmdCancelEn, &LevelMaker::cmdCancelEn_Click);
    connect(txtencounter, &QLineEdit::textEdited, this, [this] { txtencounter_Change(); });
    t.addenemyframe = new QGroupBox(QStringLiteral("Enemy List"), t.EnLevFrame);
    t.addenemyframe->setGeometry(0, 0, 420, 300);
    t.addenemyframe->setAutoFillBackground(true);
    t.addenemyframe->hide();
    platform::FocusFollowsFrame(t.addenemyframe);
    t.minienlist = List(t.addenemyframe, 10, 24, 250, 230);
    Label(t.addenemyframe, "Required Player Level(s)", 270, 24, 150);
    t.minlev = Box(t.addenemyframe, 270, 48, 50);
    Label(t.addenemyframe, "To", 325, 50, 20);
    t.maxlev = Box(t.addenemyframe, 345, 48, 50);
    t.cmdaddenok = Button(t.addenemyframe, "OK", 270, 90);
    t.Command1 = Button(t.addenemyframe, "Cancel", 270, 122);
    click(t.cmdaddenok, &LevelMaker::cmdaddenok_Click);
    click(t.Command1, &LevelMaker::Command1_Click);

    // "Level Music" and "Midi Player"
    t.musicframe = Frame(this, "Level Music", 330, 110);
    Label(t.musicframe, "Current Music Path:", 10, 22, 150);
    t.lblcurmusic = Label(t.musicframe, "", 10, 44, 310);
    t.cmdchangemusic = Button(t.musicframe, "Change", 10, 72);
    t.cmdclosemusic = Button(t.musicframe, "Close", 110, 72);
    click(t.cmdchangemusic, &LevelMaker::cmdchangemusic_Click);
    click(t.cmdclosemusic, &LevelMaker::cmdclosemusic_Click);
    t.midiplayerframe = Frame(this, "Midi Player", 330, 140);
    Label(t.midiplayerframe, "Midi being used:", 10, 22, 110);
    t.lblcurplaying = Label(t.midiplayerframe, "None", 120, 22, 200);
    t.txtmidipath = Box(t.midiplayerframe, 10, 48, 210);
    t.cmdbrowsemidis = Button(t.midiplayerframe, "Browse", 228, 46);
    t.cmdplay = Button(t.midiplayerframe, "Play", 10, 100, 70);
    t.cmdstop = Button(t.midiplayerframe, "Stop", 90, 100, 70);
    t.cmdclosemidi = Button(t.midiplayerframe, "Close", 170, 100, 70);
    click(t.cmdbrowsemidis, &LevelMaker::cmdbrowsemidis_Click);
    click(t.cmdplay, &LevelMaker::cmdplay_Click);
    click(t.cmdstop, &LevelMaker::cmdstop_Click);
    click(t.cmdclosemidi, &LevelMaker::cmdclosemidi_Click);
    mvmid2.SetDeviceType("Sequencer");
    mvmid2.SetNotify(true);
    mvmid2.SetDoneHandler([this](int code) { mvmid2_Done(code); });

    // "Morvane File Editor"
    t.filecontentframe = Frame(this, "Morvane File Editor", 440, 420);
    Label(t.filecontentframe, "Do NOT edit files unless you know what you are doing!", 10, 20, 400);
    t.txtfilecontents = new platform::PlainTextBox(t.filecontentframe);
    t.txtfilecontents->setGeometry(10, 42, 420, 330);
    t.cmdloadcont = Button(t.filecontentframe, "Load File", 10, 380);
    t.cmdsavcont = Button(t.filecontentframe, "Save File", 110, 380);
    t.cmdclosefilecontent = Button(t.filecontentframe, "Close", 210, 380);
    click(t.cmdloadcont, &LevelMaker::cmdloadcont_Click);
    click(t.cmdsavcont, &LevelMaker::cmdsavcont_Click);
    click(t.cmdclosefilecontent, &LevelMaker::cmdclosefilecontent_Click);
    FollowEdits(*t.txtfilecontents, *this, t.EditedFileText);

    // The comment log's "Save"
    txtLog->setToolTip(QStringLiteral("Comment Log (You can type stuff here while editing EG: Variable names... etc...)"));
    t.cmdComment = new QPushButton(QStringLiteral("Save"), this);
    t.cmdComment->setGeometry(txtLog->x() + txtLog->width() - 60, txtLog->y() - 26, 60, 24);
    // It stands over its box, under the tiles: Tab reaches it, then the
    // box, after the tiles and before the frames shown over the map.
    QWidget* beforeSetup = mapsetup->previousInFocusChain();
    while (beforeSetup->focusPolicy() == Qt::NoFocus) beforeSetup = beforeSetup->previousInFocusChain();
    QWidget::setTabOrder(beforeSetup, t.cmdComment);
    QWidget::setTabOrder(t.cmdComment, txtLog);
    click(t.cmdComment, &LevelMaker::cmdComment_Click);
    FollowEdits(*txtLog, *this, t.CommentLogShown);
}

void LevelMaker::ResetObjectTools() {
    ObjectTools& t = tools;
    for (QGroupBox* f : {t.EnLevFrame, t.msgedit, t.msgframe, t.EditWarps, t.WarpFrame, t.screenwarpsframe,
                         t.filecontentframe, t.GIFrame, t.musicframe})
        f->hide();
    t.NPFrame->hide();
    t.addenemyframe->hide();
    t.pile = PilePanel{};
    t.txtVar->clear();
    for (QLineEdit* box : {t.updTargLevel, t.updWarpx, t.updWarpy, t.updTargx, t.updTargy, t.txtTargLevel, t.txtTargx,
                           t.txtTargy, t.minlev, t.maxlev})
        box->clear();
    for (QLineEdit* box : t.txtmsgcoord) box->clear();
    for (QPlainTextEdit* box : {t.rtfmessage, t.updmsggiver, t.txtmsggiver, t.updmessage}) box->clear();
    t.optptouchs->setChecked(true);
    t.updptouchs->setChecked(true);
    t.ChosenWarp.clear();
    t.ChosenMessage.clear();
    t.minienlist->clear();
    // The lists show the level as it now stands (empty after a reset, the
    // file's objects after a load).
    ShowLines(t.curwarps, RedrawWarpLines(state.level));
    ShowLines(t.curmsg, RedrawMessageLines(state.level));
    ShowLines(t.levenemies, LevelEnemyLines(state.level.LevelEnemies));
    if (const auto& npcs = Creators().levelNPCsChanged) npcs();
    state.level.HasEnterMessage = state.level.SpecialTile.Get(-1, -1) == kMessageTile ? 1 : 0;
}

}  // namespace mv
