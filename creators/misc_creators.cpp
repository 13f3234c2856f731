#include "creators/misc_creators.h"

#include <utility>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "creators/list_files.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "editor/objects/tool_window_text.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/top_windows.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/shared_services.h"

namespace mv {

namespace {

MiscCreators* g_window = nullptr;

constexpr int kTwips = platform::kTwipsPerPixel;
int Px(int twips) { return (twips + kTwips / 2) / kTwips; }

}  // namespace

QLabel* AddCaption(const char* text, QWidget* parent, int x, int y, int w) {
    auto* label = platform::PlainLabel(QString::fromLatin1(text), parent);
    label->setGeometry(x, y, w, 14);
    return label;
}

QPushButton* AddButton(const char* text, QWidget* parent, int x, int y, int w, int h) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setGeometry(x, y, w, h);
    return b;
}

void GatherEditArea(QWidget* frame, int fromX) {
    auto* area = new QWidget(frame);
    area->setGeometry(fromX, 0, 420 - fromX, frame->height());
    const QObjectList children = frame->children();  // a copy: reparenting changes the list
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == area || w->x() < fromX) continue;
        const bool hidden = w->isHidden();
        const QRect g = w->geometry();
        w->setParent(area);
        w->setGeometry(g.translated(-fromX, 0));
        w->setVisible(!hidden);
    }
}

void FillList(QListWidget* list, const std::vector<std::string>& entries) { ShowLines(list, entries); }
void FillList(platform::EntryList* list, std::vector<std::string> entries) { ShowLines(list, std::move(entries)); }

void ShowList(platform::EntryList* list, ListRows& rows, ContentListKind kind, std::string_view text) {
    const RowChanges changes = rows.SetList(kind, text);
    // A box whose rows were changed by other means is filled anew.
    const std::size_t before = rows.size() + changes.removed.size() - changes.added.size();
    if (changes.refill || static_cast<std::size_t>(list->count()) != before) {
        FillList(list, rows.Texts());
        return;
    }
    for (std::size_t row : changes.removed) list->RemoveEntry(static_cast<int>(row));
    for (const auto& [row, entry] : changes.added) list->InsertEntry(static_cast<int>(row), entry);
    ShowAsRefilled(list);
}

std::string SelectedEntry(const QListWidget* list) { return SelectedLine(list); }
std::string SelectedEntry(const platform::EntryList* list) { return SelectedLine(list); }

void SetBoxText(QLineEdit* box, std::string_view text) { box->setText(platform::FromWin1252(text)); }

MiscCreators::MiscCreators(QWidget* parent) : QWidget(parent) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    g_window = this;
    setWindowTitle(QStringLiteral("Morvane"));
    platform::KeepsPlace(this);  // hidden and shown again
    platform::CloseRunsOwnClose(this, [this] { return CloseOpenPages(); });
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    animation_.SetTickHandler([this] { AnimationTick(); });
    animation_.SetInterval(1);
    BuildItemPage();
    BuildEquipPage();
    BuildSkillPage();
    BuildNPCPage();
    BuildEnemyPages();
    // Each page and each small frame takes the focus when it opens and gives
    // it back when it closes.
    for (QGroupBox* frame : findChildren<QGroupBox*>()) platform::FocusFollowsFrame(frame);
    setMouseTracking(true);
}

MiscCreators::~MiscCreators() {
    animation_.SetEnabled(false);
    if (g_window == this) g_window = nullptr;
}

MiscCreators& MiscCreators::Get() {
    if (!g_window) {
        new MiscCreators();
        g_window->Form_Load();
    }
    return *g_window;
}

MiscCreators* MiscCreators::Existing() { return g_window; }

void MiscCreators::Notice(const std::string& text) {
    platform::CurrentDialogs().ShowMessageBox(text, "Morvane", platform::MessageButtons::Ok,
                                              platform::MessageIcon::None);
}

void MiscCreators::Form_Load() {
    loaded_ = true;
    if (Game().Flags.InCombat) return;
    // Each read replaces its list's entries in the choosers, so reading all
    // the lists rebuilds them whole.
    for (int n = 0; n < 4; ++n) ReadList(static_cast<ContentListKind>(n));
    ShowChoosers();
    SelectEquipType(0);
}

void MiscCreators::UpdateLists(int Num) {
    const std::optional<ContentListKind> kind = ContentListKindFromNumber(Num);
    if (!kind) return;
    ReadList(*kind);
    if (*kind != ContentListKind::Enemies) ShowChoosers();
}

void MiscCreators::ReadList(ContentListKind kind) {
    const std::string notice = ReadCurrentList(kind, files, Content());
    if (!notice.empty()) Notice(notice);
    const std::string& text = Content().of(kind);
    const ListRows* shown = nullptr;
    switch (kind) {
        case ContentListKind::Equipment: ShowList(lstcurequip, equipRows_, kind, text); shown = &equipRows_; break;
        case ContentListKind::Skills: ShowList(spelllistbox, skillRows_, kind, text); shown = &skillRows_; break;
        case ContentListKind::Items: ShowList(lstCItems, itemRows_, kind, text); shown = &itemRows_; break;
        case ContentListKind::Enemies: ShowList(lstEnemList, enemyRows_, kind, text); return;
    }
    // The list box has just read the entries: the choosers take them from it.
    if (choosers_.SetEntries(kind, shown->Entries())) rewardChoicesChanged_ = true;
}

void MiscCreators::ShowChoosers() {
    // The reward chooser is seen only in its box: changed entries are shown
    // when the box opens (ShowRewardChoices), unchanged ones are left as a
    // refill would leave them.
    if (!rewardChoicesChanged_ && static_cast<std::size_t>(artequip->count()) == rewardRows_.size())
        ShowAsRefilled(artequip);
    else
        rewardChoicesChanged_ = true;
    if (ChoosersChanged) ChoosersChanged();
    // The level editor's pile chooser is seen only on its panel, which fills
    // it as it opens: an open panel's chooser is filled anew now.
    if (LevelMaker* editor = LevelMaker::Existing(); editor && !editor->tools.NPFrame->isHidden())
        editor->ShowPileChoices();
}

QWidget* MiscCreators::PageFrame(CreatorPage page) const {
    switch (page) {
        case CreatorPage::Skills: return CreateSpellFrame;
        case CreatorPage::Equipment: return EquipFrame;
        case CreatorPage::Items: return CreateItemFrame;
        case CreatorPage::Enemies: return EnemyListFrame;
        case CreatorPage::NPCs: return NPCFrame;
    }
    return nullptr;
}

void MiscCreators::OpenPage(CreatorPage page) {
    QWidget* frame = PageFrame(page);
    if (!frame || animating_) return;
    // Every page is a group box standing on the window itself.
    for (QGroupBox* f : findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) f->setVisible(f == frame);
    if (page == CreatorPage::NPCs) RedrawNPCS();
    resize(frame->width() + 2, frame->height() + 2);
    if (LevelMaker* editor = LevelMaker::Existing()) {
        platform::CentreOver(this, editor);
        editor->setting = true;
    }
    show();
    raise();
    // A page closed in its edit state opens again in it, with the keys on
    // the box its edit area opens with.
    QWidget* box = PageWide(page) ? EditAreaFocus(page) : nullptr;
    if (box != nullptr && platform::IsTabStop(box) && platform::InSight(box))
        box->setFocus(Qt::OtherFocusReason);
    else
        platform::FocusFirstInSight(frame);
}

void MiscCreators::ClosePage(QWidget* frame) {
    frame->hide();
    hide();
    if (LevelMaker* editor = LevelMaker::Existing()) {
        editor->setting = false;
        editor->activateWindow();
        editor->setFocus();
    }
}

void MiscCreators::OpenScreens(const std::string& screen) {
    const std::optional<ScreenPlan> plan = PlanScreen(screen);
    if (!plan || animating_) return;
    QWidget* frame = PageFrame(plan->page);
    if (!frame) return;
    plan_ = *plan;
    // The window's own area, not its frame, as the window was placed: the
    // window manager may not have framed a window just shown.
    geometry_ = {width() * kTwips, frame->width() * kTwips, geometry().x() * kTwips};
    animating_ = true;
    // What the author types meanwhile is for the state the page goes to.
    platform::HoldKeys(this);
    animation_.SetEnabled(true);
}

void MiscCreators::ShowGeometry() {
    QWidget* frame = PageFrame(plan_.page);
    // Only the left edge and the width change; the top stays where it is.
    if (isWindow()) setGeometry(Px(geometry_.windowLeft), geometry().y(), Px(geometry_.windowWidth), height());
    else resize(Px(geometry_.windowWidth), height());
    frame->resize(Px(geometry_.frameWidth), frame->height());
    frame->update();
}

void MiscCreators::AnimationTick() {
    if (!animating_) return;
    if (StepScreen(plan_, geometry_)) {
        ShowGeometry();
        return;
    }
    animation_.SetEnabled(false);
    FinishScreen(plan_, geometry_);
    ShowGeometry();
    animating_ = false;
    pageWide_[static_cast<std::size_t>(plan_.page)] = plan_.widen;
    ScreenSettled(plan_);
    // The edit area opened: its name box takes the keys; closed: the list.
    // The keys typed while the page moved follow there.
    if (plan_.widen) {
        if (QWidget* box = EditAreaFocus(plan_.page)) box->setFocus(Qt::OtherFocusReason);
    } else {
        platform::FocusFirstInSight(PageFrame(plan_.page));
    }
    platform::GiveHeldKeys(this);
}

QWidget* MiscCreators::EditAreaFocus(CreatorPage page) const {
    switch (page) {
        case CreatorPage::Items: return txtICInput[0];
        case CreatorPage::Equipment: return txtequipname;
        case CreatorPage::Skills: return spellstats[0];
        case CreatorPage::NPCs: return txtNPC[0];
        case CreatorPage::Enemies: return nullptr;  // the enemy pages do not widen
    }
    return nullptr;
}

void MiscCreators::ScreenSettled(const ScreenPlan& plan) {
    switch (plan.page) {
        case CreatorPage::Skills: {
            const std::array<QWidget*, 5> listSide = {spelllistbox, cmdcreatespell, cmdeditspell, cmdremovespell,
                                                      cmdclosespell};
            for (QWidget* w : listSide)
                w->setEnabled(!plan.widen);
            if (!plan.widen) {
                EditingSkill = false;
                for (QLineEdit* box : spellstats) box->clear();
                spellop[0]->setChecked(true);
            }
            break;
        }
        case CreatorPage::Items:
            lstCItems->setEnabled(!plan.widen);
            for (int i = 0; i < 4; ++i) cmdCItems[i]->setEnabled(!plan.widen);
            break;
        case CreatorPage::NPCs: NPCScreenSettled(plan.widen); break;
        case CreatorPage::Equipment: break;  // the equipment creator sets its own buttons
        case CreatorPage::Enemies: break;  // the enemy pages do not widen
    }
}

void MiscCreators::ResetMiniScreens() {
    if (SubPanelOpen) return;
    if (enemyweaponcreateframe) enemyweaponcreateframe->resize(enemyweaponcreateframe->width(), Px(1335));
    if (rewardsframe) rewardsframe->resize(Px(2895), rewardsframe->height());
}

bool MiscCreators::CloseOpenPages() {
    for (QGroupBox* f : findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (!f->isHidden()) ClosePage(f);
    return true;
}

void MiscCreators::mouseMoveEvent(QMouseEvent* event) {
    ResetMiniScreens();
    QWidget::mouseMoveEvent(event);
}

void MiscCreators::cmdclose_Click() {
    SubPanelOpen = false;
    equippicframe->hide();
}

bool MiscCreators::CommitList(ContentListKind kind, const std::string& text) {
    std::string& current = files.of(kind);
    if (current.empty()) current = std::string(DefaultListFile(kind));
    // A list file written since it was read, from another window or by
    // another program, is not written over without the author's word: No
    // leaves the change unmade.
    const std::filesystem::path file = ListFilePath(current);
    if (!file.empty() && !MayWriteOver(files.heldOf(kind), file, kCreatorsHolder)) return false;
    FileMark written;
    const std::string notice = WriteCurrentList(files, kind, text, &written);
    if (!notice.empty()) {
        Notice(notice);
        return false;
    }
    files.heldOf(kind).Hold(file, written);
    Content().of(kind) = text;
    return true;
}

bool MiscCreators::LoadList(ContentListKind kind, const char* title, const char* folder) {
    const std::string result = OpenFileDialog(title, "", platform::ProgramFolderText() + folder,
                                              "Morvane Configuration File (*.mvc)|*.mvc",
                                              "There was an error loading a configuration file!");
    if (result.empty()) return false;
    const ChosenList chosen = LoadChosenList(FileDialogPath(result));
    if (!chosen.notice.empty()) {
        Notice(chosen.notice);
        return false;
    }
    Content().of(kind) = chosen.text;
    files.of(kind) = chosen.storedPath;
    files.keptOf(kind).clear();  // the chosen file was read whole
    files.heldOf(kind).Hold(ListFilePath(chosen.storedPath), chosen.mark);
    return true;
}

void MiscCreators::SaveList(ContentListKind kind, const char* title, const char* folder) {
    const std::string result = SaveFileDialog(title, "", platform::ProgramFolderText() + folder,
                                              "Morvane Configuration File (*.mvc)|*.mvc",
                                              "There was an error saving a configuration file!");
    if (result.empty()) return;
    const std::filesystem::path target = platform::FullPathFromText(FileDialogPath(result));
    HeldFile& held = files.heldOf(kind);
    if (!MayWriteOver(held, target, kCreatorsHolder)) return;
    FileMark written;
    const std::string notice = SaveListCopy(FileDialogPath(result), Content().of(kind), &written);
    if (!notice.empty()) Notice(notice);
    else if (held.IsHeld(target)) held.Hold(held.file(), written);
}

void ConnectCreators(Main& game) {
    // Making the window runs its load; it stays hidden until a tool opens a
    // page, so no window flashes up over the game's.
    game.later.loadCreators = [] { MiscCreators::Get(); };
    Creators().window = [] { return static_cast<QWidget*>(&MiscCreators::Get()); };
    Creators().loadedWindow = [] { return static_cast<QWidget*>(MiscCreators::Existing()); };
    Creators().openPage = [](CreatorsPage page) {
        const CreatorPage shown = page == CreatorsPage::Equipment ? CreatorPage::Equipment
                                  : page == CreatorsPage::Skills  ? CreatorPage::Skills
                                  : page == CreatorsPage::NPCs    ? CreatorPage::NPCs
                                                                  : CreatorPage::Items;
        MiscCreators::Get().OpenPage(shown);
        return true;
    };
    ConnectEditorHooks();
    Creators().openEnemyList = [](const std::string& list, const HeldFile& read) {
        MiscCreators::Get().ShowEnemyList(list, read);
    };
}

}  // namespace mv
