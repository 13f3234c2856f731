#pragma once
// The controls and the working state of the level editor's object tools:
// the frames of warps, messages, screen warps, piles, level enemies, music,
// the file editor, and the Tools, Edit, Insert and Help menus. One per
// LevelMaker window (LevelMaker::tools), made with the window.
#include <array>
#include <string>

#include <QObject>

#include "editor/objects/ground_piles.h"
#include "editor/objects/midi_loop.h"
#include "editor/objects/shown_file_text.h"
#include "state/held_file.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace mv {

namespace platform {
class EntryList;
class PlainTextBox;
}

struct ObjectTools : QObject {
    using QObject::QObject;

    // Menus
    QMenu* mnuTools = nullptr;
    QMenu* mnuInsert = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction *mnuToolsNPC = nullptr, *mnuToolsEnCreator = nullptr, *mnuToolsMiscCreator = nullptr,
            *mnuToolsSpellCreator = nullptr, *mnuToolsItemCreator = nullptr, *mnuToolsPixwright = nullptr,
            *mnuToolFile = nullptr, *mnuToolsMidi = nullptr;
    QAction *mnuEditWarps = nullptr, *mnuEditMessages = nullptr, *mnuEditScreenWarps = nullptr,
            *mnuEditGIs = nullptr, *mnuEditEnemyLevels = nullptr, *mnuEditMusic = nullptr, *mnuEditNPCs = nullptr,
            *mnuevents = nullptr, *mnuEditImages = nullptr;
    QAction *mnuInsertImage = nullptr, *mnuInsertNPC = nullptr, *mnuInsertGI = nullptr, *mnuInsertEvent = nullptr;
    QAction *mnuHelpGeneral = nullptr, *mnuHelpAbout = nullptr;

    // Warps
    QGroupBox* WarpFrame = nullptr;
    QLineEdit *txtTargLevel = nullptr, *txtTargx = nullptr, *txtTargy = nullptr;
    QPushButton *cmdBrowse = nullptr, *cmdDoneWarp = nullptr, *cmdcancelwarp = nullptr;
    QGroupBox* EditWarps = nullptr;
    QListWidget* curwarps = nullptr;
    QLineEdit *updWarpx = nullptr, *updWarpy = nullptr, *updTargLevel = nullptr, *updTargx = nullptr,
              *updTargy = nullptr;
    QPushButton *cmdBrowse1 = nullptr, *cmdUpdateWarp = nullptr, *cmdDeleteWarp = nullptr,
                *cmdCancelWarpUpd = nullptr;
    std::string ChosenWarp;

    // Messages
    QGroupBox* msgframe = nullptr;
    std::array<QLineEdit*, 4> txtmsgcoord{};
    QPlainTextEdit *txtmsggiver = nullptr, *rtfmessage = nullptr;
    QRadioButton *optptouchs = nullptr, *optpenters = nullptr;
    QPushButton *cmdokmsg = nullptr, *cmdcancelmsg = nullptr;
    QGroupBox* msgedit = nullptr;
    QListWidget* curmsg = nullptr;
    QPlainTextEdit *updmsggiver = nullptr, *updmessage = nullptr;
    QRadioButton *updptouchs = nullptr, *updpenters = nullptr;
    QPushButton *cmdmsgupdate = nullptr, *cmdmsgdelete = nullptr, *cmdmsgcancel = nullptr;
    std::string ChosenMessage;

    // Screen warps
    QGroupBox* screenwarpsframe = nullptr;
    std::array<QLabel*, 4> lblscreenwarp{};
    std::array<QPushButton*, 4> cmdwbrowse{};
    std::array<QPushButton*, 4> cmdclear1{};
    QPushButton *cmdDone = nullptr, *cmdcancelswarps = nullptr;

    // Ground-item piles
    QGroupBox* GIFrame = nullptr;
    QListWidget* lstGIs = nullptr;
    std::array<QPushButton*, 7> cmdGIs{};
    QGroupBox* NPFrame = nullptr;
    QLineEdit* txtVar = nullptr;
    QLabel* lblCoords = nullptr;
    std::array<platform::EntryList*, 2> lstNP{};  // the pile's contents, the choices
    std::array<QPushButton*, 2> cmdMoveNP{};
    PilePanel pile;

    // Level enemies
    QGroupBox* EnLevFrame = nullptr;
    QListWidget* levenemies = nullptr;
    QPushButton *cmdaddenem = nullptr, *cmdremenem = nullptr, *cmdCancelEn = nullptr, *cmdcreateset = nullptr,
                *cmdloadset = nullptr;
    QGroupBox* addenemyframe = nullptr;
    QListWidget* minienlist = nullptr;
    QLineEdit *minlev = nullptr, *maxlev = nullptr;
    QPushButton *cmdaddenok = nullptr, *Command1 = nullptr;
    std::string EnemyList;  // the enemy list text last read

    // Music
    QGroupBox* musicframe = nullptr;
    QLabel* lblcurmusic = nullptr;
    QPushButton *cmdchangemusic = nullptr, *cmdclosemusic = nullptr;
    QGroupBox* midiplayerframe = nullptr;
    QLabel* lblcurplaying = nullptr;
    QLineEdit* txtmidipath = nullptr;
    QPushButton *cmdbrowsemidis = nullptr, *cmdplay = nullptr, *cmdstop = nullptr, *cmdclosemidi = nullptr;
    std::string MidiPlayerFile;
    MidiLoop midiLoop;

    // File editor and comment log
    QGroupBox* filecontentframe = nullptr;
    platform::PlainTextBox* txtfilecontents = nullptr;
    QPushButton *cmdloadcont = nullptr, *cmdsavcont = nullptr, *cmdclosefilecontent = nullptr;
    std::string EditedFilePath;
    std::size_t EditedFileItems = 0;
    bool EditedFileWhole = false;  // the last load read every item
    HeldFile EditedFileHeld;       // the file as the last load read it or the last save wrote it
    ShownFileText EditedFileText;  // what the last load showed, to read the box back by
    QPushButton* cmdComment = nullptr;
    ShownFileText CommentLogShown;  // the comment log as its file holds it, to read the box back by
};

}  // namespace mv
