// The enemy list page and the enemy creator page of the creators window,
// with the skill picker, the reward box and the picture box. The rules are
// in EnemyEditState (the enemy being made) and EnemyListUndo.
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "creators/error_report.h"
#include "creators/list_files.h"
#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"
#include "editor/objects/tool_window_text.h"
#include "formats/field_fit.h"
#include "platform/ui/selected_line.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/top_windows.h"

namespace mv {

namespace {

// The conversion factor that Px uses. Page sizes and the two growing frames' sizes are given in
// twips, and every other placement in this file is in pixels.
constexpr int kTwips = platform::kTwipsPerPixel;
// Adds half a pixel's worth of twips before the integer division, so a non-negative count rounds
// to the nearest pixel, with halves going up.
int Px(int twips) { return (twips + kTwips / 2) / kTwips; }

// Rest and grown sizes of the two frames that share the page's space.
constexpr int kWeaponFrameRest = 1335, kWeaponFrameGrown = 3015;  // heights
constexpr int kRewardsFrameRest = 2895, kRewardsFrameGrown = 5535;  // widths

// Calls `moved` for every mouse move over the watched frame. A move that
// `ends` here goes no further: the page around a growing frame would
// otherwise rest the frame again at once.
class MouseMoves : public QObject {
public:
    // The filter is a child of `parent`, so Qt deletes it along with that object and not with the
    // widget it watches.
    MouseMoves(QObject* parent, std::function<void()> moved, bool ends)
        : QObject(parent), moved_(std::move(moved)), ends_(ends) {}

protected:
    // Every event other than a mouse move goes to the base filter and carries on to the watched
    // widget. A mouse move runs the callback and then returns `ends_`, which decides whether the
    // event stops here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseMove) return QObject::eventFilter(watched, event);
        moved_();
        return ends_;
    }

private:
    // Runs on every mouse move over the watched widget.
    std::function<void()> moved_;
    // The value that eventFilter returns for mouse moves: true swallows the move, false lets it
    // through.
    bool ends_;
};

// Mouse tracking must be on, or moves arrive only while a button is held. The filter is parented
// to `owner`, so it lives as long as the window does. By default (`ends` false) the move still
// reaches the frame.
void WatchMouseMoves(QWidget* frame, QObject* owner, std::function<void()> moved, bool ends = false) {
    frame->setMouseTracking(true);
    frame->installEventFilter(new MouseMoves(owner, std::move(moved), ends));
}

// A growing frame shows only the controls that lie inside its present
// size, so no box is reached with the keyboard while the frame hides it.
void ShowWhatFits(QWidget* frame) {
    // Looks only at the frame's direct children, and that includes the captions. A child shows
    // only if its right and bottom edges lie within the frame's present width and height, so a
    // control cut off by even one pixel is hidden.
    for (QObject* child : frame->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            w->setVisible(w->x() + w->width() <= frame->width() && w->y() + w->height() <= frame->height());
}

// Runs ShowWhatFits again each time a watched frame is resized, so the visible controls follow
// every grow and rest.
class FitsOnResize : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast holds because this filter is installed only on the two frames. The event is
        // then passed on, so the resize itself goes ahead.
        if (event->type() == QEvent::Resize) ShowWhatFits(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

// Every text box on these pages has the same height of 20 pixels; only its position and width
// vary.
QLineEdit* AddBox(QWidget* parent, int x, int y, int w) {
    auto* box = new QLineEdit(parent);
    box->setGeometry(x, y, w, 20);
    return box;
}

// A panel starts hidden and fills its own background. When it is raised over the page, the
// controls beneath it are covered rather than showing through.
QGroupBox* AddPanel(const char* caption, QWidget* parent, int x, int y, int w, int h) {
    auto* panel = new QGroupBox(QString::fromLatin1(caption), parent);
    panel->setGeometry(x, y, w, h);
    panel->setAutoFillBackground(true);
    panel->hide();
    return panel;
}

}  // namespace

// Builds both pages, the three small panels that open over the creator and the two growing frames,
// then wires every control. It ends with ShowEnemy, so the boxes show the enemy state held at
// build time.
void MiscCreators::BuildEnemyPages() {
    // --- The enemy list page ---
    EnemyListFrame = new QGroupBox(QStringLiteral("Enemy List"), this);
    // The list page's size is set in twips; the controls inside it are placed in pixels.
    EnemyListFrame->setGeometry(0, 0, Px(2775), Px(3975));
    QWidget* l = EnemyListFrame;
    AddCaption("Current Enemies:", l, 8, 16, 160);
    lstEnemList = new platform::EntryList(l);
    lstEnemList->setGeometry(8, 32, 169, 130);
    platform::ShowChosenEntryAsToolTip(lstEnemList);
    cmdlistenemadd = AddButton("Create", l, 8, 166, 82);
    cmdlistenemedit = AddButton("Edit", l, 95, 166, 82);
    cmdlistenemremove = AddButton("Remove", l, 8, 190, 82);
    cmdundoremove = AddButton("Undo Remove", l, 95, 190, 82);
    // Undo has nothing to act on until a removal succeeds (cmdlistenemremove_Click).
    cmdundoremove->setEnabled(false);
    cmdEnLoad = AddButton("Load", l, 8, 214, 82);
    cmdEnSave = AddButton("Save as...", l, 95, 214, 82);
    cmdclosemons = AddButton("Close", l, 8, 238, 169);
    // Hidden until ShowEnemyList opens the enemies page.
    EnemyListFrame->hide();

    // --- The enemy creator page ---
    CreateEnemyFrame = new QGroupBox(QStringLiteral("Enemy Creator"), this);
    // The creator page is larger than the list page. Both sit at the window's origin and only one
    // is shown at a time.
    CreateEnemyFrame->setGeometry(0, 0, Px(6120), Px(5415));
    QWidget* f = CreateEnemyFrame;
    AddCaption(kEnemyBoxLabels[0], f, 8, 18, 80);
    enemystats[0] = AddBox(f, 90, 16, 110);
    AddCaption("Class:", f, 8, 42, 80);
    enemylistbox[0] = new platform::LineList(f);
    enemylistbox[0]->setGeometry(90, 40, 110, 50);
    // The class list's row numbers are cast straight to EnemyClass and back in ShowEnemy and
    // enemylistbox_Click. This order must therefore give Warrior row 0, Mage row 1 and Both row 2.
    for (EnemyClass c : {EnemyClass::Warrior, EnemyClass::Mage, EnemyClass::Both})
        enemylistbox[0]->addItem(platform::FromWin1252(EnemyClassWord(c)));
    // The stat boxes placed down the left column, in order. Row i sits 22 pixels below row i-1;
    // for example, box 12 is the seventh row (i = 6), with its caption at y 228 and its box at y
    // 226.
    const int leftBoxes[] = {1, 2, 6, 7, 8, 9, 12};
    for (int i = 0; i < 7; ++i) {
        const int box = leftBoxes[i];
        AddCaption(kEnemyBoxLabels[static_cast<std::size_t>(box)], f, 8, 96 + 22 * i, 80);
        enemystats[static_cast<std::size_t>(box)] = AddBox(f, 90, 94 + 22 * i, 110);
    }

    auto* weapons = new QGroupBox(QStringLiteral("Enemy Equipment:"), f);
    // Only the height changes later: it grows to kWeaponFrameGrown while the mouse is over the
    // frame.
    weapons->setGeometry(206, 10, 198, Px(kWeaponFrameRest));
    enemyweaponcreateframe = weapons;
    // Radio i stands for EnemyWeapon value i + 1 (see Enemyops_Click and ShowEnemy). A weapon
    // value of 0 therefore leaves all three unchecked.
    const char* weaponNames[3] = {"Fists", "Sword", "Bow"};
    for (int i = 0; i < 3; ++i) {
        Enemyops[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromLatin1(weaponNames[i]), weapons);
        Enemyops[static_cast<std::size_t>(i)]->setGeometry(8, 18 + 22 * i, 64, 16);
        // Each weapon row carries its own power box, kFirstPowerBox + i, which ShowEnemy enables
        // or disables per weapon.
        AddCaption(kEnemyBoxLabels[static_cast<std::size_t>(kFirstPowerBox + i)], weapons, 80, 19 + 22 * i, 40);
        enemystats[static_cast<std::size_t>(kFirstPowerBox + i)] = AddBox(weapons, 124, 16 + 22 * i, 66);
    }
    // Box 13 sits alone under the three weapon rows.
    AddCaption(kEnemyBoxLabels[13], weapons, 8, 94, 112);
    enemystats[13] = AddBox(weapons, 124, 92, 66);
    // Two potion rows: the HP row uses boxes 14 and 16 at y 118, and the MP row uses boxes 15 and
    // 17 at y 158. Both rows reuse the captions of labels 14 and 16.
    for (int p = 0; p < 2; ++p) {
        const int y = 118 + 40 * p;
        AddCaption(p == 0 ? "HP Potions:" : "MP Potions:", weapons, 8, y, 100);
        AddCaption(kEnemyBoxLabels[14], weapons, 8, y + 20, 50);
        enemystats[static_cast<std::size_t>(14 + p)] = AddBox(weapons, 58, y + 17, 40);
        AddCaption(kEnemyBoxLabels[16], weapons, 104, y + 20, 40);
        enemystats[static_cast<std::size_t>(16 + p)] = AddBox(weapons, 146, y + 17, 44);
    }

    // This frame lies in the space the weapons frame takes when it grows, and the weapons frame is
    // raised over it then. It starts disabled; ShowEnemy enables it when the enemy's class allows
    // skills.
    enemyspellcreateframe = new QGroupBox(QStringLiteral("Enemy Skills:"), f);
    enemyspellcreateframe->setGeometry(206, 104, 198, 140);
    enemylistbox[1] = new platform::LineList(enemyspellcreateframe);
    enemylistbox[1]->setGeometry(8, 18, 182, 90);
    cmdenaddspell = AddButton("Add", enemyspellcreateframe, 8, 112, 88);
    cmdenremovespell = AddButton("Remove", enemyspellcreateframe, 102, 112, 88);
    enemyspellcreateframe->setEnabled(false);

    auto* rewards = new QGroupBox(QStringLiteral("Rewards"), f);
    // The height is fixed at 80 pixels, and only the width grows. The article list and its buttons
    // at x 200 and beyond show only when the frame's present width takes them in (ShowWhatFits).
    rewards->setGeometry(4, 250, Px(kRewardsFrameRest), 80);
    rewardsframe = rewards;
    AddCaption(kEnemyBoxLabels[10], rewards, 6, 20, 100);
    enemystats[10] = AddBox(rewards, 110, 17, 76);
    AddCaption(kEnemyBoxLabels[11], rewards, 6, 44, 100);
    enemystats[11] = AddBox(rewards, 110, 41, 76);
    AddCaption("Articles Found:", rewards, 200, 14, 160);
    rewardslist = new platform::LineList(rewards);
    rewardslist->setGeometry(200, 28, 160, 26);
    cmdaddarticle = AddButton("Add Article", rewards, 200, 56, 78, 20);
    cmdremovearticle = AddButton("Remove Article", rewards, 282, 56, 80, 20);

    // The rewards lie under the boxes on the left: Tab goes down that side
    // to them before the weapons and skills on the right.
    QWidget* const leftSide[] = {enemystats[12], enemystats[10], enemystats[11], rewardslist, cmdaddarticle,
                                 cmdremovearticle};
    // Each call puts leftSide[i] right after leftSide[i-1] in the Tab chain, linking the six into
    // one run.
    for (std::size_t i = 1; i < std::size(leftSide); ++i) QWidget::setTabOrder(leftSide[i - 1], leftSide[i]);

    chkpflee = new QCheckBox(QStringLiteral("Player Can Flee"), f);
    chkpflee->setGeometry(8, 336, 110, 18);
    // ShowEnemy at the end of the build sets this box from enemy.canFlee.
    chkpflee->setChecked(true);
    cmdopenpic = AddButton("Set Picture", f, 120, 334, 80);
    cmddoneencreate = AddButton("Done", f, 230, 334, 80);
    cmdcancelencreate = AddButton("Cancel", f, 318, 334, 80);

    // --- The small boxes over the creator page ---
    addspellframe = AddPanel("Skills List", f, 206, 104, 198, 140);
    addspelllist = new platform::EntryList(addspellframe);
    addspelllist->setGeometry(8, 18, 182, 90);
    cmdaddspell = AddButton("OK", addspellframe, 8, 112, 88);
    cmdcanceladdspelllist = AddButton("Cancel", addspellframe, 102, 112, 88);

    addarticleframe = AddPanel("Items/Equipment/Skills", f, 100, 40, 220, 222);
    artequip = new platform::EntryList(addarticleframe);
    artequip->setGeometry(8, 18, 178, 160);
    // Sits to the right of the article list and has the same height.
    chancechanger = new QScrollBar(Qt::Vertical, addarticleframe);
    chancechanger->setGeometry(192, 18, 18, 160);
    // 100 at the top, 1 at the bottom: moving up raises the chance. A
    // scroll bar's top is its least value and every way up (the key, the
    // top arrow, a page, the wheel) lowers it, so the bar runs over the
    // chances negated (Chance, SetChance).
    chancechanger->setRange(-100, -1);
    chancechanger->setSingleStep(1);
    // A page step moves the chance by 10 points, an arrow step by 1.
    chancechanger->setPageStep(10);
    // Sets the bar to -50, which is a chance of 50.
    SetChance(50);
    AddCaption("Chance(%):", addarticleframe, 8, 182, 60);
    // Starts at "50" to match the bar. chancechanger_Change keeps it in step from then on.
    lblchance = AddCaption("50", addarticleframe, 70, 182, 40);
    cmdokartequip = AddButton("OK", addarticleframe, 8, 198, 98, 20);
    cmdcancelartequip = AddButton("Cancel", addarticleframe, 114, 198, 98, 20);

    // The picture panel covers the middle of the page while it is open.
    enemypicframe = AddPanel("Enemy Picture", f, 100, 40, 220, 250);
    enemypicture = new platform::PictureBox(enemypicframe);
    enemypicture->setGeometry(10, 18, 200, 200);
    cmdclearpic = AddButton("Clear", enemypicframe, 8, 224, 66);
    cmdbrowsepic = AddButton("Browse", enemypicframe, 77, 224, 66);
    cmdclosepic = AddButton("Close", enemypicframe, 146, 224, 66);
    CreateEnemyFrame->hide();

    platform::ShowChosenEntryAsToolTip(addspelllist);
    platform::ShowChosenEntryAsToolTip(artequip);
    platform::ShowChosenEntryAsToolTip(rewardslist);
    // Each button paired with the member it runs when clicked. One connect loop below wires them
    // all.
    const std::pair<QPushButton*, void (MiscCreators::*)()> handlers[] = {
        {cmdlistenemadd, &MiscCreators::cmdlistenemadd_Click},
        {cmdlistenemedit, &MiscCreators::cmdlistenemedit_Click},
        {cmdlistenemremove, &MiscCreators::cmdlistenemremove_Click},
        {cmdundoremove, &MiscCreators::cmdundoremove_Click},
        {cmdEnLoad, &MiscCreators::cmdEnLoad_Click},
        {cmdEnSave, &MiscCreators::cmdEnSave_Click},
        {cmdclosemons, &MiscCreators::cmdclosemons_Click},
        {cmddoneencreate, &MiscCreators::cmddoneencreate_Click},
        {cmdcancelencreate, &MiscCreators::cmdcancelencreate_Click},
        {cmdenaddspell, &MiscCreators::cmdenaddspell_Click},
        {cmdaddspell, &MiscCreators::cmdaddspell_Click},
        {cmdcanceladdspelllist, &MiscCreators::cmdcanceladdspelllist_Click},
        {cmdenremovespell, &MiscCreators::cmdenremovespell_Click},
        {cmdaddarticle, &MiscCreators::cmdaddarticle_Click},
        {cmdokartequip, &MiscCreators::cmdokartequip_Click},
        {cmdcancelartequip, &MiscCreators::cmdcancelartequip_Click},
        {cmdremovearticle, &MiscCreators::cmdremovearticle_Click},
        {cmdopenpic, &MiscCreators::cmdopenpic_Click},
        {cmdbrowsepic, &MiscCreators::cmdbrowsepic_Click},
        {cmdclearpic, &MiscCreators::cmdclearpic_Click},
        {cmdclosepic, &MiscCreators::cmdclosepic_Click},
    };
    for (const auto& [button, handler] : handlers) connect(button, &QPushButton::clicked, this, handler);
    // The index is captured, so enemylistbox_Click can tell the class list (0) from the skills
    // list (1).
    for (int i = 0; i < 2; ++i)
        platform::OnLineChosen(enemylistbox[static_cast<std::size_t>(i)], [this, i] { enemylistbox_Click(i); });
    // Radio i calls Enemyops_Click(i), which turns it into weapon value i + 1.
    for (int i = 0; i < 3; ++i)
        connect(Enemyops[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { Enemyops_Click(i); });
    // Fires on every value change, including the ones from SetChance, so the label always shows
    // Chance().
    connect(chancechanger, &QScrollBar::valueChanged, this, [this] { chancechanger_Change(); });

    // The two growing frames: the one under the mouse grows, the page or
    // the skill picker rests both, and nothing moves while a box is open.
    WatchMouseMoves(weapons, this, [this] {
        // While a small panel is open (SubPanelOpen), both frames keep their sizes.
        if (SubPanelOpen) return;
        // The frame grows downward and is raised over the skills frame. The rewards frame is
        // rested at the same time, so at most one of the two is grown.
        enemyweaponcreateframe->resize(enemyweaponcreateframe->width(), Px(kWeaponFrameGrown));
        enemyweaponcreateframe->raise();
        rewardsframe->resize(Px(kRewardsFrameRest), rewardsframe->height());
    }, true);
    WatchMouseMoves(rewards, this, [this] {
        if (SubPanelOpen) return;
        // The mirror of the weapons handler: the rewards frame widens to the right and is raised,
        // and the weapons frame goes back to its rest height.
        enemyweaponcreateframe->resize(enemyweaponcreateframe->width(), Px(kWeaponFrameRest));
        rewardsframe->resize(Px(kRewardsFrameGrown), rewardsframe->height());
        rewardsframe->raise();
    }, true);
    // After the filter is installed, a first ShowWhatFits hides whatever lies beyond the rest size
    // before any resize has happened.
    for (QWidget* frame : {static_cast<QWidget*>(weapons), static_cast<QWidget*>(rewards)}) {
        frame->installEventFilter(new FitsOnResize(this));
        ShowWhatFits(frame);
    }
    WatchMouseMoves(CreateEnemyFrame, this, [this] { ResetMiniScreens(); });
    WatchMouseMoves(addspellframe, this, [this] { ResetMiniScreens(); });
    // Fills every control from the current enemy state.
    ShowEnemy();
}

// The window is made exactly the frame's size plus the margin in each direction. It is centred
// over the level editor only when one exists.
void MiscCreators::FitToPage(QWidget* frame, int marginTwips) {
    resize(frame->width() + Px(marginTwips), frame->height() + Px(marginTwips));
    if (LevelMaker* editor = LevelMaker::Existing()) platform::CentreOver(this, editor);
}

// Two notices in turn: first the request, then the detail. The fixed sentence is passed along with
// the error for ErrorReportDetail to use.
void MiscCreators::ErrorReport(const std::string& error) {
    Notice(std::string(kErrorReportRequest));
    Notice(ErrorReportDetail(error, "The command could not be finished."));
}

// --- The enemy list page ---

void MiscCreators::ShowEnemyList(const std::string& enemyList, const HeldFile& read) {
    // The old text is compared before it is overwritten. The undo is kept only while the list text
    // stays the same.
    if (Content().EnemyList != enemyList) {
        // The file changed under the page: a removal from the old text
        // cannot be undone into this one.
        enemyUndo.Clear();
        cmdundoremove->setEnabled(false);
    }
    // The editor has just read the current enemy list file whole.
    files.keptOf(ContentListKind::Enemies).clear();
    files.heldOf(ContentListKind::Enemies) = read;
    Content().EnemyList = enemyList;
    // Each read replaces its list's entries in the reward chooser, so these
    // three reads rebuild it whole.
    for (ContentListKind kind : {ContentListKind::Equipment, ContentListKind::Skills, ContentListKind::Items})
        ReadList(kind);
    ShowChoosers();
    RedrawEnemies();
    // The window and the creator page must both be showing for an enemy to count as open;
    // otherwise the list page opens below.
    if (CreateEnemyFrame->isVisible() && isVisible()) {
        // An enemy is being made: the page stays, with the fresh list.
        raise();
        return;
    }
    // An edit left by closing the window is not picked up by the next Create.
    if (enemy.editMode) ResetEnemyCreator();
    CreateEnemyFrame->hide();
    OpenPage(CreatorPage::Enemies);
}

void MiscCreators::RedrawEnemies() {
    ShowList(lstEnemList, enemyRows_, ContentListKind::Enemies, Content().EnemyList);
}

void MiscCreators::cmdlistenemadd_Click() {
    // The window is fitted to the creator page with a 10-twip margin before the page is shown.
    FitToPage(CreateEnemyFrame, 10);
    EnemyListFrame->hide();
    CreateEnemyFrame->show();
    // Create starts from the enemy state as it stands. Done and Cancel both end in
    // ResetEnemyCreator, which empties it.
    ShowEnemy();
}

void MiscCreators::cmdlistenemedit_Click() {
    // The key and row are read before the list is read again, because that read can change the
    // rows.
    const std::string key = SelectedEntry(lstEnemList);
    const int row = lstEnemList->SelectedRow();
    const std::string before = Content().EnemyList;
    // A non-empty notice means the current file could not be read again. The page stays as it was.
    const std::string notice = ReadCurrentList(ContentListKind::Enemies, files, Content());
    if (!notice.empty()) {
        Notice(notice);
        return;
    }
    // The same rule as in ShowEnemyList: a changed text drops the undo.
    if (Content().EnemyList != before) {
        enemyUndo.Clear();
        cmdundoremove->setEnabled(false);
    }
    // With nothing chosen, the only effect is the read again.
    if (key.empty()) return;
    const std::vector<std::string_view> records = ListRecords(ContentListKind::Enemies, Content().EnemyList);
    std::optional<std::string> record;
    // Fast path: the chosen row still holds the chosen key. Otherwise the record is looked up by
    // key, so if the read moved that enemy from row 3 to row 5, row 5's record is still found.
    if (row >= 0 && row < static_cast<int>(records.size()) && EnemyKeyOfText(records[static_cast<std::size_t>(row)]) == key)
        record = std::string(records[static_cast<std::size_t>(row)]);
    else record = FindListRecord(ContentListKind::Enemies, Content().EnemyList, key);
    // The enemy is gone from the file. The list is redrawn to match before the notice.
    if (!record) {
        RedrawEnemies();
        Notice("The enemy " + key + " is no longer in the enemy list file.");
        return;
    }
    // A refusal leaves the creator closed. ShowEnemy shows whatever state Load left.
    const std::string refusal = enemy.Load(*record, key);
    if (!refusal.empty()) {
        ShowEnemy();
        ErrorReport(refusal);
        return;
    }
    // A stored picture must resolve to a file and load as a bitmap. Otherwise the whole enemy is
    // reset and the page does not open.
    if (!enemy.StoredPicture().empty()) {
        std::string error = "The picture " + enemy.PicturePath() + " could not be loaded.";
        const auto file = platform::ResolveStoredPath(enemy.PicturePath());
        // LoadBitmap may replace `error` with its own text, and that text is the one reported.
        if (!file || !platform::LoadBitmap(*file, &error)) {
            enemy.Reset();
            ShowEnemy();
            ErrorReport(error);
            return;
        }
    }
    FitToPage(CreateEnemyFrame, 10);
    EnemyListFrame->hide();
    CreateEnemyFrame->show();
    ShowEnemy();
}

void MiscCreators::cmdlistenemremove_Click() {
    // Remove gives the list text without the chosen enemy, or nothing when there is nothing to
    // remove; in that case nothing changes.
    const std::optional<std::string> list = enemyUndo.Remove(Content().EnemyList, SelectedEntry(lstEnemList));
    if (!list) return;
    // If the write fails, the undo is dropped, so it cannot later restore into a list that never
    // lost the enemy.
    if (!CommitList(ContentListKind::Enemies, *list)) enemyUndo.Clear();
    cmdundoremove->setEnabled(enemyUndo.CanUndo());
    RedrawEnemies();
}

void MiscCreators::cmdundoremove_Click() {
    // The undo may refuse against the current text, for example after the list changed. The
    // refusal is shown and nothing is written.
    if (const std::string refusal = enemyUndo.Refusal(Content().EnemyList); !refusal.empty()) {
        Notice(refusal);
        return;
    }
    const std::optional<std::string> list = enemyUndo.Undo(Content().EnemyList);
    // A failed write keeps the undo and leaves the button enabled, so the undo can be tried again.
    if (!list || !CommitList(ContentListKind::Enemies, *list)) return;
    // Only one step can be undone. After it succeeds the undo is cleared.
    enemyUndo.Clear();
    cmdundoremove->setEnabled(false);
    RedrawEnemies();
}

void MiscCreators::cmdEnLoad_Click() {
    // A false result (cancelled or failed) keeps the undo as it stands.
    if (!LoadList(ContentListKind::Enemies, "Load Enemy List", "\\config\\enemy lists")) return;
    // A removal from the list left behind is never written into this one.
    enemyUndo.Clear();
    cmdundoremove->setEnabled(false);
    RedrawEnemies();
}

// Saving writes the list elsewhere and leaves the undo alone.
void MiscCreators::cmdEnSave_Click() { SaveList(ContentListKind::Enemies, "Save Enemy List", "\\config\\enemy lists"); }

void MiscCreators::cmdclosemons_Click() { ClosePage(EnemyListFrame); }

// --- The enemy creator page ---

namespace {

// The boxes as they stand, for a change of class or weapon, which stores
// nothing: ShowEnemy gives back only the boxes that change.
void TakeBoxes(const std::array<QLineEdit*, kEnemyBoxCount>& boxes, EnemyEditState& enemy) {
    // Copies every box's present text into the enemy, so that ShowEnemy, which compares against
    // enemy.boxes, leaves typed text standing.
    for (std::size_t i = 0; i < boxes.size(); ++i) enemy.boxes[i] = TextToCheck(boxes[i]);
}

}  // namespace

void MiscCreators::ShowEnemy() {
    // A box whose text stays is not written again, so a letter its record
    // could not keep is left for Done to name.
    for (std::size_t i = 0; i < enemystats.size(); ++i)
        if (TextToCheck(enemystats[i]) != enemy.boxes[i]) SetBoxText(enemystats[i], enemy.boxes[i]);
    {
        // The blocker stops the row set here from raising the list's signals. It is released at
        // the end of this block.
        const QSignalBlocker quiet(enemylistbox[0]);
        enemylistbox[0]->setCurrentRow(static_cast<int>(enemy.enemyClass()));
    }
    // Weapon value minus one: a value of 2 checks radio 1 ("Sword"), and a value of 0 gives -1,
    // which checks no radio.
    const int chosen = static_cast<int>(enemy.weapon()) - 1;
    for (int i = 0; i < 3; ++i) {
        Enemyops[static_cast<std::size_t>(i)]->setChecked(i == chosen);
        // The three radios are all enabled or all disabled together; each power box is decided on
        // its own.
        Enemyops[static_cast<std::size_t>(i)]->setEnabled(enemy.WeaponChoiceAllowed());
        enemystats[static_cast<std::size_t>(kFirstPowerBox + i)]->setEnabled(enemy.PowerBoxOpen(kFirstPowerBox + i));
    }
    // The skill and reward lists are filled again from the enemy state each time.
    FillList(enemylistbox[1], enemy.SkillEntries());
    enemyspellcreateframe->setEnabled(enemy.SkillsAllowed());
    FillList(rewardslist, enemy.RewardEntries());
    chkpflee->setChecked(enemy.canFlee);
    ShowEnemyPicture();
}

void MiscCreators::ResetEnemyCreator() {
    enemy.Reset();
    // Clearing the flag frees the growing frames and the buttons that open the other panels.
    SubPanelOpen = false;
    for (QWidget* panel : {static_cast<QWidget*>(addspellframe), static_cast<QWidget*>(addarticleframe),
                           static_cast<QWidget*>(enemypicframe)})
        panel->hide();
    addspelllist->clear();
    // Together with the label below, this puts the chance back to 50 for the next article.
    SetChance(50);
    lblchance->setText(QStringLiteral("50"));
    // Undoes the lock that cmdenaddspell_Click sets.
    enemylistbox[0]->setEnabled(true);
    ResetMiniScreens();
    // Shows the reset enemy before deciding which page to show.
    ShowEnemy();
    // Back to the list page; a level cleared while the window shows
    // another page leaves that page standing.
    if (isVisible() && EnemyListFrame->isHidden() && CreateEnemyFrame->isHidden()) return;
    EnemyListFrame->show();
    // The list page uses a 30-twip margin, against the creator page's 10.
    FitToPage(EnemyListFrame, 30);
    CreateEnemyFrame->hide();
}

void MiscCreators::LevelCleared() {
    // A cleared level also drops the enemy undo.
    ResetEnemyCreator();
    enemyUndo.Clear();
    cmdundoremove->setEnabled(false);
}

void MiscCreators::cmddoneencreate_Click() {
    // Done does nothing while a small panel is open.
    if (SubPanelOpen) return;
    platform::TypedTexts typed;
    std::array<std::string, kEnemyBoxCount> boxes;
    // Every box is read through Typed under its name. If any is refused, the notice is shown and
    // nothing is stored in the enemy.
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = Typed(typed, enemystats[i], kEnemyBoxNames[i]);
    if (typed.refused()) return Notice(typed.notice());
    // The typed boxes replace the enemy's boxes only once all of them pass.
    enemy.boxes = std::move(boxes);
    enemy.canFlee = chkpflee->isChecked();
    // FinishEnemy can change enemy.boxes. Every box is then written back from them, even when the
    // result is a refusal.
    const EnemyDone done = FinishEnemy(enemy, Content().EnemyList);
    for (std::size_t i = 0; i < enemystats.size(); ++i) SetBoxText(enemystats[i], enemy.boxes[i]);
    if (!done.refusal.empty()) {
        Notice(done.refusal);
        return;
    }
    // A failed write leaves the creator open with the enemy as it is.
    if (!CommitList(ContentListKind::Enemies, done.list)) return;
    RedrawEnemies();
    ResetEnemyCreator();
}

void MiscCreators::cmdcancelencreate_Click() {
    if (platform::CurrentDialogs().ShowMessageBox("Are you sure you want to close the Creator?", "Morvane",
                                                  platform::MessageButtons::YesNoDefaultNo,
                                                  platform::MessageIcon::None) != platform::DialogAnswer::Yes)
        return;
    ResetEnemyCreator();
}

void MiscCreators::enemylistbox_Click(int Index) {
    // Index 1 is the skills list; any other value is taken as the class list.
    QListWidget* list = enemylistbox[static_cast<std::size_t>(Index == 1 ? 1 : 0)];
    if (const QListWidgetItem* item = platform::SelectedItem(list)) platform::SetPlainToolTip(list, item->text());
    // A click on either list reads the class row again. No selection (-1) or a row past Both ends
    // here.
    const int row = platform::SelectedRow(enemylistbox[0]);
    if (row < 0 || row > 2) return;
    // The typed text is taken first, so that ShowEnemy keeps it while the class changes.
    TakeBoxes(enemystats, enemy);
    enemy.SetClass(static_cast<EnemyClass>(row));
    // ShowEnemy refills the skills list, so the chosen skill's text is saved here and chosen again
    // by exact match after the refill.
    const std::string selectedSkill = SelectedEntry(enemylistbox[1]);
    ShowEnemy();
    if (!selectedSkill.empty()) {
        const auto found = enemylistbox[1]->findItems(platform::FromWin1252(selectedSkill), Qt::MatchExactly);
        if (!found.isEmpty()) enemylistbox[1]->setCurrentItem(found.front());
    }
}

void MiscCreators::Enemyops_Click(int Index) {
    // Only the three radio indexes 0 to 2 are taken; anything else does nothing.
    if (Index < 0 || Index > 2) return;
    TakeBoxes(enemystats, enemy);
    // Radio index + 1 is the weapon value, so radio 0 ("Fists") is value 1.
    enemy.SetWeapon(static_cast<EnemyWeapon>(Index + 1));
    ShowEnemy();
}

// --- The skill picker ---

void MiscCreators::cmdenaddspell_Click() {
    // The picker opens only when no other panel is open and the class allows skills.
    if (SubPanelOpen || !enemy.SkillsAllowed()) return;
    // The picker is filled from the skill list each time it opens.
    ShowList(addspelllist, skillPickerRows_, ContentListKind::Skills, Content().SkillList);
    SubPanelOpen = true;
    addspellframe->show();
    addspellframe->raise();
    // The class cannot change while skills are being picked. cmdcanceladdspelllist_Click enables
    // the list again.
    enemylistbox[0]->setEnabled(false);
}

void MiscCreators::cmdaddspell_Click() {
    // The enemy's skill list is refilled even when AddSkills refuses, so it shows what was added
    // before the refusal.
    const std::string refusal = enemy.AddSkills(Content().SkillList, SelectedEntry(addspelllist));
    FillList(enemylistbox[1], enemy.SkillEntries());
    if (!refusal.empty()) {
        Notice(refusal);
        return;
    }
    // Closes the picker the same way Cancel does.
    cmdcanceladdspelllist_Click();
}

void MiscCreators::cmdcanceladdspelllist_Click() {
    SubPanelOpen = false;
    addspellframe->hide();
    enemylistbox[0]->setEnabled(true);
}

void MiscCreators::cmdenremovespell_Click() {
    if (SubPanelOpen) return;
    // The list is refilled from the enemy state afterwards.
    enemy.RemoveSkills(SelectedEntry(enemylistbox[1]));
    FillList(enemylistbox[1], enemy.SkillEntries());
}

// --- The reward box ---

void MiscCreators::ShowRewardChoices() {
    // The choices are rebuilt only when marked changed, or when the box's row count no longer
    // matches the kinds kept here.
    if (!rewardChoicesChanged_ && static_cast<std::size_t>(artequip->count()) == rewardRows_.size()) return;
    std::vector<RewardChoice> articles = choosers_.RewardArticles();
    // The texts move into the box, which keeps them; the kinds stay here.
    std::vector<std::string> shown;
    shown.reserve(articles.size());
    rewardRows_.clear();
    rewardRows_.reserve(articles.size());
    for (RewardChoice& c : articles) {
        shown.push_back(std::move(c.display));
        // rewardRows_[i] is the kind of row i in artequip; cmdokartequip_Click relies on that
        // pairing.
        rewardRows_.push_back(c.kind);
    }
    FillList(artequip, std::move(shown));
    // The box and rewardRows_ now match until the next change mark.
    rewardChoicesChanged_ = false;
}

void MiscCreators::cmdaddarticle_Click() {
    if (SubPanelOpen) return;  // one small box at a time
    // The choices are brought up to date before the box is shown.
    ShowRewardChoices();
    SubPanelOpen = true;
    // Each opening starts at a chance of 50.
    SetChance(50);
    lblchance->setText(QStringLiteral("50"));
    addarticleframe->show();
    addarticleframe->raise();
}

// Shows the chance as a positive whole number from 1 to 100.
void MiscCreators::chancechanger_Change() { lblchance->setText(QString::number(Chance())); }

// The bar holds the chance negated: a value of -73 is a chance of 73, and the top value, -100, is
// 100.
int MiscCreators::Chance() const { return -chancechanger->value(); }

// The inverse of Chance: SetChance(50) sets the bar to -50.
void MiscCreators::SetChance(int chance) { chancechanger->setValue(-chance); }

void MiscCreators::cmdokartequip_Click() {
    // The kind is the one of the list the chosen row came from.
    std::optional<RewardChoice> choice;
    // A row is paired with its kind only while the box and rewardRows_ have the same count.
    // Otherwise AddReward gets no choice.
    const int row = artequip->SelectedRow();
    if (row >= 0 && static_cast<std::size_t>(artequip->count()) == rewardRows_.size())
        choice = RewardChoice{artequip->Entry(row), rewardRows_[static_cast<std::size_t>(row)]};
    // AddReward decides what to refuse, including the case of no choice. A refusal keeps the box
    // open.
    const std::string refusal = enemy.AddReward(choice, Chance());
    if (!refusal.empty()) {
        Notice(refusal);
        return;
    }
    // The reward list is refilled and the box closed only once the reward is taken.
    FillList(rewardslist, enemy.RewardEntries());
    cmdcancelartequip_Click();
}

void MiscCreators::cmdcancelartequip_Click() {
    SubPanelOpen = false;
    // The chance and its label go back to 50 for the next opening.
    SetChance(50);
    lblchance->setText(QStringLiteral("50"));
    addarticleframe->hide();
}

void MiscCreators::cmdremovearticle_Click() {
    // The list is refilled from the enemy state afterwards.
    enemy.RemoveRewards(SelectedEntry(rewardslist));
    FillList(rewardslist, enemy.RewardEntries());
}

// --- The picture box ---

void MiscCreators::ShowEnemyPicture() {
    // The picture is cleared first, so an empty path, a path that does not resolve or a file that
    // will not load all leave the box empty.
    enemypicture->setPicture(platform::Picture());
    if (enemy.StoredPicture().empty()) return;
    // The stored path is resolved to a file before loading; if either step fails, the box stays
    // empty.
    if (const auto file = platform::ResolveStoredPath(enemy.PicturePath()))
        if (std::optional<platform::Picture> bitmap = platform::LoadBitmap(*file)) enemypicture->setPicture(*bitmap);
}

void MiscCreators::cmdopenpic_Click() {
    // Like the other panels, the picture box opens only when no panel is open.
    if (SubPanelOpen) return;
    SubPanelOpen = true;
    enemypicframe->show();
    enemypicframe->raise();
}

void MiscCreators::cmdclosepic_Click() {
    SubPanelOpen = false;
    enemypicframe->hide();
}

void MiscCreators::cmdclearpic_Click() {
    // An empty path means no picture. ShowEnemyPicture then leaves the box empty.
    enemy.SetPicturePath("");
    ShowEnemyPicture();
}

void MiscCreators::cmdbrowsepic_Click() {
    // A cancelled or refused choice leaves the picture as it was, shown and
    // stored alike.
    LevelMaker& editor = LevelMaker::Get();
    // The editor's shared file dialog is set up for this use each time. FileName is cleared, so a
    // cancelled dialog leaves it empty.
    editor.save.DialogTitle = "Load Enemy Picture";
    editor.save.FileName.clear();
    editor.save.OverwritePrompt = false;
    editor.save.InitDir = platform::ProgramFolderText() + "\\images\\enemypics";
    editor.save.Filter = "All Files|*.*";
    std::string error;
    // `error` is filled only when the dialog itself fails.
    editor.save.ShowOpen(&error);
    const std::string chosen = editor.save.FileName;
    // An empty file name is either a cancel (no error) or a failure, which is reported.
    if (chosen.empty()) {
        if (!error.empty()) ErrorReport(error);
        return;
    }
    const std::filesystem::path full = platform::FullPathFromText(chosen);
    // No stored path means the file lies outside the program folder, as the notice says.
    const std::optional<std::string> stored = platform::ToStoredPath(full);
    if (!stored) {
        Notice("Please don't work with images outside of the 'Morvane' folder");
        return;
    }
    // The stored path must fit the record's picture field before it is used.
    if (const auto unfit = UnfitBoxNotice(RecordField::EnemyPicture, "Picture", *stored)) {
        Notice(*unfit);
        return;
    }
    // The file is loaded only to check that it is a picture. A failure with no error text gets a
    // fixed message.
    if (!platform::LoadBitmap(full, &error)) {
        ErrorReport(error.empty() ? "The file is not a picture Morvane can show." : error);
        return;
    }
    // The path is stored only after all the checks pass, and the picture is then shown from it.
    enemy.SetPicturePath(*stored);
    ShowEnemyPicture();
}

}  // namespace mv
