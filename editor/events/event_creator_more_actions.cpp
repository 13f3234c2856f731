// The event editor's larger action editors: Get Input, Object manipulation,
// Combat and Shop.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "creators/content_lists.h"
#include "creators/list_editing.h"
#include "editor/events/action_checks.h"
#include "editor/events/event_creator.h"
#include "editor/events/event_creator_widgets.h"
#include "editor/events/event_text_checks.h"
#include "editor/events/shop_rules.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "formats/content_list_file.h"
#include "formats/field_fit.h"
#include "formats/level_objects.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/proposed_value.h"
#include "platform/ui/selected_line.h"
#include "state/shared_services.h"
#include "state/text_checks.h"

namespace mv {

// Builds the four action frames up front. Each button calls its frame's handler with a fixed
// Index, and the handlers switch on those numbers, so a button's Index must stay in step with its
// handler's case.
void EventCreator::BuildMoreActionFrames() {
    GUIFrame = ActionFrame("Get User Input", 300, 250);
    Label(GUIFrame, "Message: (Max Length - 200 Chars)", 8, 18, 284);
    txtAMessage = Edit(GUIFrame, 8, 36, 284, 200);
    Label(GUIFrame, "Possible Answers:", 8, 60, 200);
    lstAnswers = new platform::LineList(GUIFrame);
    lstAnswers->setGeometry(8, 78, 284, 120);
    platform::ShowChosenEntryAsToolTip(lstAnswers);
    const char* gui[] = {"Add", "Remove", "Done", "Cancel"};
    // Makes Add, Remove, Done and Cancel at x = 8, 80, 152 and 224, passing Index 0 to 3 to
    // cmdGUI_Click.
    for (int i = 0; i < 4; ++i) Button(GUIFrame, gui[i], 8 + 72 * i, 214, 68, [this, i] { cmdGUI_Click(i); });
    // The New Answer box is a child of GUIFrame drawn over the answers list, with a filled
    // background so the list does not show through. It stays hidden until Add (Index 0) shows it,
    // and Done (Index 2) is refused while it is visible.
    NAFrame = new QGroupBox("New Answer", GUIFrame);
    NAFrame->setAutoFillBackground(true);
    NAFrame->setGeometry(20, 60, 260, 140);
    Label(NAFrame, "Text:", 8, 20, 60);
    txtAnswer[0] = Edit(NAFrame, 60, 18, 192);
    Label(NAFrame, "Event:", 8, 48, 60);
    txtAnswer[1] = Edit(NAFrame, 60, 46, 192);
    // These indices do not follow the on-screen order: Browse is 4, Done is 6 and Cancel is 5, and
    // cmdGUI_Click's cases use these numbers.
    Button(NAFrame, "Browse", 60, 72, 90, [this] { cmdGUI_Click(4); });
    Button(NAFrame, "Done", 8, 106, 118, [this] { cmdGUI_Click(6); });
    Button(NAFrame, "Cancel", 134, 106, 118, [this] { cmdGUI_Click(5); });
    NAFrame->hide();

    MoveFrame = ActionFrame("Object Manipulation Action", 364, 290);
    Label(MoveFrame, "Object to Move:", 8, 18, 120);
    // The box is editable, so besides the entries UpdateOM lists, any typed name is accepted here;
    // cmdMove_Click checks it when OK is pressed.
    txtObjName = new QComboBox(MoveFrame);
    txtObjName->setEditable(true);
    txtObjName->setGeometry(8, 36, 160, 22);
    Label(MoveFrame, "List of Current Actions:", 8, 62, 160);
    // The left list shows steps.lines and is rebuilt by cmdMoveSel_Click after each change; the
    // right list holds the fixed step vocabulary.
    lstMoveActs[0] = new platform::LineList(MoveFrame);
    lstMoveActs[0]->setGeometry(8, 80, 150, 150);
    // The arrows stand between the two lists, and are made (and reached by
    // Tab) between them.
    Button(MoveFrame, "-->", 162, 80, 40, [this] { cmdMoveSel_Click(1); });
    Button(MoveFrame, "<--", 162, 108, 40, [this] { cmdMoveSel_Click(0); });
    Button(MoveFrame, "Up", 162, 136, 40, [this] { cmdMoveSel_Click(2); });
    Button(MoveFrame, "Down", 162, 164, 40, [this] { cmdMoveSel_Click(3); });
    Label(MoveFrame, "List of Actions:", 206, 18, 150);
    lstMoveActs[1] = new platform::LineList(MoveFrame);
    lstMoveActs[1]->setGeometry(206, 36, 150, 194);
    // The text of a vocabulary line is read back through Bytes and handed to steps.Add, so it must
    // survive the Text/Bytes round trip unchanged.
    for (const auto& line : StepVocabularyLines()) lstMoveActs[1]->addItem(Text(line));
    for (auto* list : lstMoveActs) platform::ShowChosenEntryAsToolTip(list);
    Label(MoveFrame, "Delay:", 8, 238, 44);
    txtDelay = Edit(MoveFrame, 54, 236, 60);
    platform::ProposesValues(txtDelay);
    // The default delay is "200"; IsAcceptableDelay checks whatever is in the box when OK is
    // pressed.
    txtDelay->setText("200");
    auto* lal = Button(MoveFrame, "Look at Level", 206, 236, 150, [this] { cmdLAL_Click(); });
    lal->setToolTip(
        "This allows you to look at your level so you can make sure you have the right movements (It won't show "
        "your character moving or anything, but you can count the spaces and where your guy is moving) Simply "
        "click on the level itself to return to this screen");
    Button(MoveFrame, "OK", 8, 262, 170, [this] { cmdMove_Click(0); });
    Button(MoveFrame, "Cancel", 186, 262, 170, [this] { cmdMove_Click(1); });

    CombatFrame = ActionFrame("Combat", 300, 260);
    Label(CombatFrame, "Enemy List", 8, 18, 100);
    lstEnemies = new platform::LineList(CombatFrame);
    lstEnemies->setGeometry(8, 36, 284, 100);
    // The selected enemy is the list's tool tip, whether chosen or selected
    // by the editor (DrawCombat).
    platform::OnLineChosen(lstEnemies, [this] { lstEnemies_Click(); });
    Label(CombatFrame, "Event to use on:", 8, 142, 150);
    Label(CombatFrame, "Player Death", 8, 164, 90);
    txtPDeath = Edit(CombatFrame, 100, 162, 130);
    Button(CombatFrame, "Browse", 234, 160, 58, [this] { cmdCombat_Click(0); });
    Label(CombatFrame, "Player Victory", 8, 192, 90);
    txtPLife = Edit(CombatFrame, 100, 190, 130);
    Button(CombatFrame, "Browse", 234, 188, 58, [this] { cmdCombat_Click(1); });
    // In cmdCombat_Click, Done is Index 2 and Cancel is Index 3. The two Browse buttons use 0 and
    // 1 to pick txtPDeath or txtPLife.
    Button(CombatFrame, "Done", 8, 226, 138, [this] { cmdCombat_Click(2); });
    Button(CombatFrame, "Cancel", 154, 226, 138, [this] { cmdCombat_Click(3); });

    ShopFrame = ActionFrame("Shop Action", 364, 290);
    Label(ShopFrame, "Articles For Sale:", 8, 18, 170);
    articlelist = new platform::LineList(ShopFrame);
    articlelist->setGeometry(8, 36, 170, 118);
    platform::ShowChosenEntryAsToolTip(articlelist);
    // Shop buttons pass these indices: Add 0, Remove 1, OK 3, Cancel 4, the article box's OK 5 and
    // Cancel 6, and the picture button 7.
    Button(ShopFrame, "Add", 8, 158, 82, [this] { cmdshop_Click(0); });
    Button(ShopFrame, "Remove", 96, 158, 82, [this] { cmdshop_Click(1); });
    Label(ShopFrame, "Shop Name:", 186, 18, 170);
    txtshopname = Edit(ShopFrame, 186, 36, 170);
    Label(ShopFrame, "Welcome Message:", 186, 60, 170);
    txtwelcome = Edit(ShopFrame, 186, 78, 170, 140);
    Button(ShopFrame, "Set Shopkeeper Pic", 186, 104, 170, [this] { cmdshop_Click(7); });
    // The three check boxes under both columns, where their captions fit.
    const char* checks[] = {"Player Can Repair Equipment", "Player Can Sell Equipment", "Player Can Buy Equipment"};
    for (int i = 0; i < 3; ++i) {
        chkops[i] = new QCheckBox(checks[i], ShopFrame);
        // The boxes sit at y = 188, 208 and 228. chkops[0], [1] and [2] become canRepair, canSell
        // and canBuy in cmdshop_Click case 3, and all start checked.
        chkops[i]->setGeometry(8, 188 + 20 * i, 348, 18);
        chkops[i]->setChecked(true);
    }
    Button(ShopFrame, "OK", 8, 258, 170, [this] { cmdshop_Click(3); });
    Button(ShopFrame, "Cancel", 186, 258, 170, [this] { cmdshop_Click(4); });
    // The Add Article box covers almost all of ShopFrame, hiding its controls while open.
    // cmdshop_Click case 7 ignores the picture button while the box is visible.
    addarticleframe = new QGroupBox("Add Article", ShopFrame);
    addarticleframe->setAutoFillBackground(true);
    addarticleframe->setGeometry(4, 14, 356, 272);
    // The group makes the three radios exclusive, so addarticlelist_Click finds at most one
    // checked.
    auto* group = new QButtonGroup(addarticleframe);
    const char* lists[] = {"Equipment List", "Item List", "Skill List"};
    const int listX[] = {8, 138, 248}, listW[] = {126, 106, 100};
    for (int i = 0; i < 3; ++i) {
        optarticle[i] = Radio(addarticleframe, lists[i], listX[i], 18, listW[i]);
        group->addButton(optarticle[i]);
        // Handles only clicked, so ResetArticles' setChecked does not run this and fills the list
        // itself. The price and PickedArticle are cleared so a pick from another list cannot be
        // confirmed under this one.
        connect(optarticle[i], &QRadioButton::clicked, this, [this, i] {
            addarticlelist->clear();
            txtprice->clear();
            edit.PickedArticle.clear();
            for (const auto& line : articleLines[i]) addarticlelist->addItem(Text(line));
        });
    }
    addarticlelist = new platform::LineList(addarticleframe);
    addarticlelist->setGeometry(8, 40, 340, 130);
    // An entry chosen with the keys is picked as a clicked one is.
    platform::OnLineChosen(addarticlelist, [this] { addarticlelist_Click(); });
    Label(addarticleframe, "Price:", 8, 178, 106);
    txtprice = Edit(addarticleframe, 118, 176, 230);
    platform::ProposesValues(txtprice);
    Label(addarticleframe, "Article Comment:", 8, 204, 106);
    txtarticlecom = Edit(addarticleframe, 118, 202, 230, 140);
    Button(addarticleframe, "OK", 8, 238, 166, [this] { cmdshop_Click(5); });
    Button(addarticleframe, "Cancel", 182, 238, 166, [this] { cmdshop_Click(6); });
    addarticleframe->hide();
}

void EventCreator::cmdGUI_Click(int Index) {
    switch (Index) {
        case 0:
            txtAnswer[0]->clear();
            txtAnswer[1]->clear();
            NAFrame->show();
            NAFrame->raise();
            return;
        case 1:
            // takeItem detaches the selected row and delete frees it; with no selection nothing
            // happens.
            if (auto* item = platform::SelectedItem(lstAnswers)) delete lstAnswers->takeItem(lstAnswers->row(item));
            return;
        case 2: {
            if (NAFrame->isVisible()) {
                Notice("Finish what you are doing first!");
                return;
            }
            // TypedTexts gathers every read before refused() is asked, so one notice covers all
            // the boxes it refused.
            platform::TypedTexts typed;
            const std::string question = typed.Read(txtAMessage->text(), "Message");
            if (typed.refused()) return Notice(typed.notice());
            if (Refused(question, int(EventTextPlace::Question))) return;
            GetInputAction action{question, {}};
            // Each row was written by PromptAnswer::Build in case 6, so the row text is parsed
            // back into the stored answer form.
            for (int i = 0; i < lstAnswers->count(); ++i) {
                action.answers.push_back(PromptAnswer::Parse(Bytes(lstAnswers->item(i)->text())));
            }
            Store(action);
            return;
        }
        case 3:
            CloseActionFrames();
            return;
        case 4:
            // The chosen file is appended to the events already in the box, so one answer can name
            // several events. The combined text is checked again as an Answer before it replaces
            // the box's text.
            if (auto path = BrowseStored("Browse for saved Event file", "\\events\\",
                                         "Morvane Event File (*.mve)|*.mve",
                                         "There was an error loading a saved event!")) {
                platform::TypedTexts typed;
                const std::string now = typed.Read(txtAnswer[1]->text(), "Event");
                if (typed.refused()) return Notice(typed.notice());
                const std::string events = EventRefList::Append(now, *path);
                if (Refused(events, int(EventTextPlace::Answer))) return;
                txtAnswer[1]->setText(Text(events));
                // The tool tip shows the whole event list, which may be wider than the box.
                platform::SetPlainToolTip(txtAnswer[1], txtAnswer[1]->text());
            }
            return;
        case 5:
            NAFrame->hide();
            return;
        case 6: {
            platform::TypedTexts typed;
            const std::string text = typed.Read(txtAnswer[0]->text(), "Text");
            const std::string events = typed.Read(txtAnswer[1]->text(), "Event");
            if (typed.refused()) return Notice(typed.notice());
            if (Refused(text, int(EventTextPlace::Answer)) || Refused(events, int(EventTextPlace::Answer))) return;
            lstAnswers->addItem(Text(PromptAnswer{text, events}.Build()));
            NAFrame->hide();
            return;
        }
        default:
            return;
    }
}

// Player is always the first entry and the one selected. An NPC is added only when its manipPaste
// field is exactly "True".
void EventCreator::UpdateOM() {
    txtObjName->clear();
    txtObjName->addItem("Player");
    for (const auto& npc : ParseNPCList(editor_.state.level.LevelNPCs)) {
        if (npc.manipPaste == "True") txtObjName->addItem(Text(npc.name));
    }
    txtObjName->setCurrentIndex(0);
}

void EventCreator::cmdMoveSel_Click(int Index) {
    // The selected row is recorded before any change, so Add, Remove and Move work at the row
    // selected in the list as drawn.
    steps.selected = platform::SelectedRow(lstMoveActs[0]);
    if (Index == 1) {
        auto* item = platform::SelectedItem(lstMoveActs[1]);
        if (!item) return;
        const std::string line = Bytes(item->text());
        // Picture steps take their argument from a file dialog. A cancel, a file outside the
        // program folder or a refused path adds nothing.
        if (StepAsksForPicture(line)) {
            const auto path =
                BrowseStored(kStepPictureTitle, kStepPictureFolder, kStepPictureFilter, kStepPictureFailure);
            if (!path || Refused(*path, int(EventTextPlace::StepArgument))) return;
            steps.Add(line, *path);
        } else {
            const auto question = StepArgumentQuestion(line);
            // Repeats while steps.Add answers AskAgain, or while a typed non-empty answer is
            // refused. An empty answer skips the text check and goes straight to Add.
            for (;;) {
                std::optional<std::string> argument;
                if (question) {
                    const auto answer =
                        platform::CurrentDialogs().ShowInputBox(question->prompt, question->title, "");
                    if (answer.cancelled) return;  // Cancel abandons the step
                    argument = answer.text;
                    if (!answer.text.empty() && Refused(answer.text, int(EventTextPlace::StepArgument))) continue;
                }
                const auto added = steps.Add(line, argument);
                if (added != StepList::Added::AskAgain) break;
            }
        }
    } else if (Index == 0) {
        steps.Remove();
    } else {
        // Index 2 (Up) moves by -1 and Index 3 (Down) by +1.
        steps.Move(Index == 2 ? -1 : +1);
    }
    // Reached only when no early return happened; the list is redrawn from steps.lines and the
    // selection is restored from steps.selected.
    lstMoveActs[0]->clear();
    for (const auto& l : steps.lines) lstMoveActs[0]->addItem(Text(l));
    lstMoveActs[0]->setCurrentRow(steps.selected);
}

void EventCreator::cmdMove_Click(int Index) {
    if (Index == 1) {
        CloseActionFrames();
        return;
    }
    platform::TypedTexts typed;
    const std::string object = typed.Read(txtObjName->currentText(), "Object to Move");
    const std::string delay = typed.Read(txtDelay->text(), "Delay");
    if (typed.refused()) return Notice(typed.notice());
    // The empty check comes before Refused, so a blank box gets the missing-information notice
    // rather than a refusal.
    if (object.empty() || delay.empty()) {
        Notice(kMissingMoveInfoText);
        return;
    }
    if (Refused(object, int(EventTextPlace::ObjectName))) return;
    if (!IsAcceptableDelay(delay)) {
        Notice(kBadDelayText);
        return;
    }
    // The typed delay passed IsAcceptableDelay and is turned into its written form by
    // DelayToWrite.
    ObjectManipAction action{object, {}, ObjectManipAction::DelayToWrite(delay)};
    for (const auto& line : steps.lines) {
        // Blank step lines are skipped, so they never reach ObjectStep::Parse.
        if (!line.empty()) action.steps.push_back(ObjectStep::Parse(line));
    }
    Store(action);
}

namespace {

// The creators window's list of a kind; until that window has read one, the
// kind's list file.
std::string ContentListText(ContentListKind kind) {
    // An empty held text is treated as not yet read, so the list file is used in its place.
    const std::string& held = Content().of(kind);
    return held.empty() ? CurrentListText(kind) : held;
}

}  // namespace

// Fills enemyKeys and, for the three article kinds, articleLines[i] for display with
// articleRecords[i] at the same index. addarticlelist_Click relies on that index pairing.
void EventCreator::ReadContentLists() {
    enemyKeys = ListEntries(ContentListKind::Enemies, ContentListText(ContentListKind::Enemies));
    const ContentListKind kinds[] = {ContentListKind::Equipment, ContentListKind::Items, ContentListKind::Skills};
    for (int i = 0; i < 3; ++i) {
        const std::string text = ContentListText(kinds[i]);
        std::vector<std::string> lines = ListEntries(kinds[i], text);
        std::vector<std::string> records;
        for (auto record : ListRecords(kinds[i], text)) records.emplace_back(record);
        articleLines[i].clear();
        articleRecords[i].clear();
        // The equipment and skill boxes of the creators window are sorted;
        // the item list keeps the file's order, as its box does.
        if (kinds[i] == ContentListKind::Items || lines.size() != records.size()) {
            // The sort's indices are applied to both vectors, so lists whose line and record
            // counts differ are kept in file order unsorted.
            articleLines[i] = std::move(lines);
            articleRecords[i] = std::move(records);
            continue;
        }
        // The same index moves a line and its record together. For lines [B, A], records [rb, ra]
        // and an order of [1, 0], the result is [A, B] with [ra, rb].
        for (std::size_t at : SortedOrder(lines)) {
            articleLines[i].push_back(lines[at]);
            articleRecords[i].push_back(records[at]);
        }
    }
}

void EventCreator::DrawCombat(const std::string& storedEnemy) {
    // The lists are reread so changes made in the creators window appear. EnemyChoiceFor gives the
    // entries and the row to select for the stored enemy.
    ReadContentLists();
    const auto choice = EnemyChoiceFor(enemyKeys, storedEnemy);
    lstEnemies->clear();
    for (const auto& key : choice.entries) lstEnemies->addItem(Text(key));
    lstEnemies->setCurrentRow(choice.selected);
    // Called directly because setCurrentRow here is not a choice made through OnLineChosen, so the
    // tool tip would otherwise keep an old name.
    lstEnemies_Click();
}

void EventCreator::lstEnemies_Click() {
    const QListWidgetItem* enemy = platform::SelectedItem(lstEnemies);
    // With nothing selected, the tool tip is cleared to an empty text.
    platform::SetPlainToolTip(lstEnemies, enemy != nullptr ? enemy->text() : QString());
}

void EventCreator::cmdCombat_Click(int Index) {
    // Browse for Player Death (0) or Player Victory (1). The chosen event is appended to that
    // box's list and the whole list is checked as CombatEvents.
    if (Index == 0 || Index == 1) {
        QLineEdit* field = Index == 0 ? txtPDeath : txtPLife;
        const auto path = BrowseStored("Browse for Event File", "\\events\\", "Morvane Event File (*.mve)|*.mve",
                                       "There was an error loading an event!");
        if (!path) return;
        platform::TypedTexts typed;
        const std::string now = typed.Read(field->text(), Index == 0 ? "Player Death" : "Player Victory");
        if (typed.refused()) return Notice(typed.notice());
        const std::string events = EventRefList::Append(now, *path);
        if (Refused(events, int(EventTextPlace::CombatEvents))) return;
        field->setText(Text(events));
        platform::SetPlainToolTip(field, field->text());
        return;
    }
    if (Index == 3) {
        CloseActionFrames();
        return;
    }
    // Done (Index 2) needs a selected enemy before anything is read.
    auto* item = platform::SelectedItem(lstEnemies);
    if (!item) {
        Notice(kNoEnemyText);
        return;
    }
    platform::TypedTexts typed;
    const std::string defeat = typed.Read(txtPDeath->text(), "Player Death");
    const std::string victory = typed.Read(txtPLife->text(), "Player Victory");
    if (typed.refused()) return Notice(typed.notice());
    if (Refused(defeat, int(EventTextPlace::CombatEvents)) || Refused(victory, int(EventTextPlace::CombatEvents))) {
        return;
    }
    const std::string enemy = Bytes(item->text());
    // The key of an enemy whose name holds a separator of the action would
    // start another battle, or none.
    if (const auto unfit = UnfitBoxNotice(RecordField::CombatEnemy, "Enemy List", enemy)) {
        Notice(*unfit);
        return;
    }
    // An edited action is stored as built; a new one goes through CombatAction::ForNewAction.
    if (edit.EditingAction) {
        Store(CombatAction{enemy, defeat, victory});
    } else {
        Store(CombatAction::ForNewAction(enemy, defeat, victory));
    }
}

void EventCreator::ResetArticles() {
    // The lists are reread, and Equipment is checked and listed by hand, because setChecked does
    // not emit clicked.
    ReadContentLists();
    optarticle[0]->setChecked(true);
    txtprice->clear();
    txtarticlecom->clear();
    edit.PickedArticle.clear();
    addarticlelist->clear();
    for (const auto& line : articleLines[0]) addarticlelist->addItem(Text(line));
}

// Looks only at the checked radio's list and returns after it; with no radio checked nothing is
// picked.
void EventCreator::addarticlelist_Click() {
    auto* item = platform::SelectedItem(addarticlelist);
    if (!item) return;
    platform::SetPlainToolTip(addarticlelist, item->text());
    const std::string picked = Bytes(item->text());
    for (int k = 0; k < 3; ++k) {
        if (!optarticle[k]->isChecked()) continue;
        // Every line equal to the picked text is matched, so with duplicate lines the last one's
        // record wins.
        for (std::size_t i = 0; i < articleLines[k].size() && i < articleRecords[k].size(); ++i) {
            if (articleLines[k][i] != picked) continue;
            const std::string& record = articleRecords[k][i];
            if (k == 0) {
                // The article is built with price "0" and an empty comment; case 5 parses it back
                // and attaches the typed price and comment. Equipment and skills propose a price,
                // while an item pick leaves the price box as it was.
                edit.PickedArticle = ShopArticle::ForEquipment(record, "0", "").article.Build();
                txtprice->setText(Text(ProposedEquipmentPrice(record)));
            } else if (k == 1) {
                edit.PickedArticle = ShopArticle::ForItem(record, "0", "").article.Build();
            } else {
                edit.PickedArticle = ShopArticle::ForSkill(record, "0", "").article.Build();
                txtprice->setText(Text(ProposedSkillPrice(record)));
            }
        }
        return;
    }
}

void EventCreator::RedrawShop() {
    articlelist->clear();
    // edit.ShopArticles is a run of articles each preceded by '`', parsed with "%" appended as
    // cases 1 and 3 also do. Articles with no display line are not listed.
    for (const auto& article : ShopAction::Parse(edit.ShopArticles + "%").articles) {
        if (auto line = ArticleDisplayLine(article)) articlelist->addItem(Text(*line));
    }
}

void EventCreator::cmdshop_Click(int Index) {
    switch (Index) {
        case 0:
            ResetArticles();
            addarticleframe->show();
            addarticleframe->raise();
            return;
        case 1: {
            const int row = platform::SelectedRow(articlelist);
            if (row < 0) return;
            // The articles are parsed, the selected row's article is erased and the string is
            // rebuilt. For example, "`a`b`c" with row 1 removed becomes "`a`c".
            auto articles = ShopAction::Parse(edit.ShopArticles + "%").articles;
            if (row < static_cast<int>(articles.size())) articles.erase(articles.begin() + row);
            edit.ShopArticles.clear();
            for (const auto& a : articles) edit.ShopArticles += '`' + a.Build();
            RedrawShop();
            return;
        }
        case 3: {
            // An empty name is replaced by the default and written back to the box before it is
            // read.
            if (txtshopname->text().isEmpty()) txtshopname->setText(Text(ShopAction::kDefaultName));
            platform::TypedTexts typed;
            const std::string name = typed.Read(txtshopname->text(), "Shop Name");
            const std::string welcome = typed.Read(txtwelcome->text(), "Welcome Message");
            if (typed.refused()) return Notice(typed.notice());
            // A true result from CheckEventText means the welcome text holds characters not
            // allowed in shop text, and the action is not stored.
            if (CheckEventText(welcome, EventTextPlace::ShopText)) {
                Notice("Your Shop Action could not be added due to use of illegal characters in the Welcome "
                       "Message!");
                return;
            }
            if (Refused(name, int(EventTextPlace::ShopText))) return;
            // Keeps the articles built so far, then sets the flags, name, welcome text and the
            // picture chosen through case 7.
            ShopAction shop = ShopAction::Parse(edit.ShopArticles + "%");
            shop.canRepair = ShopAction::FlagText(chkops[0]->isChecked());
            shop.canSell = ShopAction::FlagText(chkops[1]->isChecked());
            shop.canBuy = ShopAction::FlagText(chkops[2]->isChecked());
            shop.shopName = name;
            shop.welcome = welcome;
            shop.picture = edit.ShopkeeperPic;
            Store(shop);
            return;
        }
        case 4:
            CloseActionFrames();
            return;
        case 5: {
            platform::TypedTexts typed;
            const std::string price = typed.Read(txtprice->text(), "Price");
            const std::string comment = typed.Read(txtarticlecom->text(), "Article Comment");
            if (typed.refused()) return Notice(typed.notice());
            // CheckArticle sees the picked article, which is empty when nothing was picked,
            // together with the typed price and comment. Its notice stops the add.
            if (auto notice = CheckArticle(edit.PickedArticle, price, comment)) {
                Notice(*notice);
                return;
            }
            const ShopArticle article{ArticleRecord::Parse(edit.PickedArticle), ShopArticle::PriceToWrite(price),
                                      comment};
            // Appends the finished article with its '`' prefix, in the same form case 1 rebuilds.
            edit.ShopArticles += '`' + article.Build();
            RedrawShop();
            addarticleframe->hide();
            return;
        }
        case 6:
            addarticleframe->hide();
            return;
        case 7: {
            // The picture button is ignored while the Add Article box is open over it.
            if (addarticleframe->isVisible()) return;
            const auto stored = ChooseStoredFile("Set Shopkeeper Picture", "\\images", "All Files|*.*",
                                                 "Please don't work with files outside of the 'Morvane' directory");
            if (!stored) return;
            // Refuses a picture path that cannot be written into the shop record, as the enemy
            // name is checked in cmdCombat_Click.
            if (const auto unfit = UnfitBoxNotice(RecordField::ShopPicture, "Shopkeeper Picture", *stored)) {
                Notice(*unfit);
                return;
            }
            edit.ShopkeeperPic = *stored;
            return;
        }
        default:
            return;
    }
}

}  // namespace mv
