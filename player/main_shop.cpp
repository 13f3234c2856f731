// The shop of the game window: opened by the Shop action, the greeting frame
// ShopFrame and the trading frame opframe with their commands. The lists and
// quotes follow player/shop_prices.h, the trades player/shop_trade.h.
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "formats/event_field_rows.h"
#include "formats/separated_fields.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/selected_line.h"
#include "platform/ui/typed_caption.h"
#include "player/shop_prices.h"
#include "player/shop_trade.h"
#include "state/equipment_sheets.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/shared_services.h"

namespace mv {

namespace {

// A frame counts as open only when it exists and is not hidden; each command below checks its own
// frame, so a press meant for the other frame does nothing.
bool Open(const QWidget* w) { return w != nullptr && !w->isHidden(); }

void Fill(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines) list->addItem(platform::FromWin1252(line));
}

}  // namespace

// The next visit starts with no quote: the quoted article, the chosen own good, both quotes, the
// two trading lists and the comment are all emptied.
void Main::ClearShopQuote() {
    QuotedArticle.clear();
    SelectedOwnGood.clear();
    SellQuote = 0;
    RepairQuote = 0;
    for (QListWidget* list : lstbusiness)
        if (list != nullptr) list->clear();
    if (txtcomment != nullptr) txtcomment->clear();
}

// ShopData holds fields split on '%': 0 the stock, 1 to 3 enable Repair, Sell and Buy unless they
// read "0", 4 the shop's name, 5 the greeting and 6 the keeper's picture. Returns false after a
// popup when the picture fails to load; the stock and captions are already set, but the frame is
// not shown and the blocker is not opened.
bool Main::OpenShop(const std::string& ShopData) {
    GameState& g = Game();
    ClearShopQuote();
    const std::vector<std::string_view> fields = SplitAll(ShopData, '%');
    // A field past the end reads as empty. For "goods%0", field 1 disables Repair, and fields 2
    // and 3 are "" and so leave Sell and Buy enabled.
    const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };

    g.Message.ShopStock = std::string(field(0));
    lblshop[5]->setEnabled(field(1) != "0");
    lblshop[2]->setEnabled(field(2) != "0");
    lblshop[1]->setEnabled(field(3) != "0");
    lblshop[4]->setText(platform::TypedCaption(field(4)));  // a button: "&" shown as typed
    txtshopmessage->setPlainText(platform::FromWin1252(field(5)));

    const std::string picture(TrimBlanks(field(6)));
    // A blank picture name empties both boxes, so no earlier shop's keeper stays shown.
    if (picture.empty()) {
        picstoreguy->setPicture(platform::Picture());
        picstoreguy1->setPicture(platform::Picture());
    } else {
        std::optional<QImage> keeper = LoadProgramPicture(picture);
        if (!keeper) {
            ShowPopup(MissingPictureNotice(picture), "Shop Error");
            return false;
        }
        picstoreguy->setPicture(*keeper);
        picstoreguy1->setPicture(*keeper);
    }

    PlaySoundEffect("shop.wav");
    opframe->hide();
    ShopFrame->show();
    ShopFrame->raise();
    g.Flags.Block.Open(Blocker::Shop);
    // eventinuse marks an action run waiting on this shop; leave resumes it.
    g.Message.eventinuse = true;
    g.Message.finact = false;
    return true;
}

// List 0 gets the stock articles that ShopGoodLine gives a line for; the others are skipped. List
// 1 gets the player's goods.
void Main::RedrawShop() {
    std::vector<std::string> goods;
    for (const StockArticle& s : ParseShopStock(Game().Message.ShopStock))
        if (std::optional<std::string> line = ShopGoodLine(s.article)) goods.push_back(std::move(*line));
    Fill(lstbusiness[0], goods);
    Fill(lstbusiness[1], OwnGoodLines(Game().Player));
}

// Index 0 quotes a shop good and 1 quotes one of the player's goods. SelectedOwnGood is read again
// from list 1 on every click. When no quote comes back, the earlier quote and comment stay.
void Main::lstbusiness_Click(int Index) {
    if (Index != 0 && Index != 1) return;
    QListWidget* list = lstbusiness[static_cast<std::size_t>(Index)];
    const std::string line = platform::SelectedLine(list);
    platform::SetPlainToolTip(list, platform::FromWin1252(line));
    SelectedOwnGood = platform::SelectedLine(lstbusiness[1]);

    if (Index == 0) {
        if (std::optional<ShopGoodQuote> q = QuoteShopGood(Game().Message.ShopStock, line)) {
            QuotedArticle = q->articleText;
            txtcomment->setPlainText(platform::FromWin1252(q->comment));
        }
        return;
    }
    if (std::optional<OwnGoodQuote> q = QuoteOwnGood(Game().Player, SelectedOwnGood, Game().Message.ShopStock)) {
        SellQuote = q->sell;
        RepairQuote = q->repair;
        txtcomment->setPlainText(platform::FromWin1252(q->comment));
    }
}

void Main::lblshop_Click(int Index) {
    if (Index < 0 || Index >= static_cast<int>(lblshop.size())) return;
    const QPushButton* label = lblshop[static_cast<std::size_t>(Index)];
    // A disabled command, such as Buy in a shop whose field 3 is "0", does nothing.
    if (label == nullptr || !label->isEnabled()) return;
    PlayerState& p = Game().Player;

    // Leaving the shop: the action run that opened it goes on, once.
    const auto leave = [this] {
        ShopFrame->hide();
        ClearShopQuote();
        Game().Flags.Block.Close(Blocker::Shop);
        background->setFocus();
        MessageState& m = Game().Message;
        // eventinuse is cleared before the leftover actions run, so a second leave cannot run them
        // again.
        if (m.eventinuse) {
            m.eventinuse = false;
            m.finact = true;
            // The actions are copied out before the run, so the run works from its own copy even
            // if it changes m.leftoveractions.
            const std::string actions = m.leftoveractions;
            EventActions(actions);
        }
    };
    // What a trade leaves in the comment box, then the lists and the panel.
    const auto traded = [this](const CommentChange& comment, int listIndex) {
        // An empty CommentChange leaves the comment box as it was.
        if (comment) txtcomment->setPlainText(platform::FromWin1252(*comment));
        RedrawShop();
        UpdateStats();
        lstbusiness[static_cast<std::size_t>(listIndex)]->clearSelection();
    };

    switch (Index) {
        case 0:  // (D)o Business
            if (!Open(ShopFrame)) return;
            opframe->show();
            opframe->raise();
            ShopFrame->hide();
            // The shop list takes the focus so the arrows choose goods at once.
            lstbusiness[0]->setFocus();
            txtcomment->clear();
            RedrawShop();
            break;
        case 1: {  // (B)uy
            if (!Open(opframe)) return;
            // No value means nothing happens. A non-empty text is shown and nothing is redrawn. An
            // empty text clears the comment and redraws the lists and the panel.
            const CommentChange comment = BuyArticle(p, Game().Message.ShopStock, QuotedArticle);
            if (!comment) return;
            if (!comment->empty()) {
                txtcomment->setPlainText(platform::FromWin1252(*comment));
                return;
            }
            traded(comment, 0);
            break;
        }
        case 2:  // (S)ell
            if (!Open(opframe)) return;
            traded(SellOwnGood(p, SelectedOwnGood, SellQuote), 1);
            break;
        case 5:  // (R)epair
            if (!Open(opframe)) return;
            traded(RepairOwnGood(p, SelectedOwnGood, RepairQuote), 1);
            break;
        case 3:  // Leave Shop(C), greeting
            if (!Open(ShopFrame)) return;
            leave();
            break;
        case 6:  // Leave Shop(C), trading
            if (!Open(opframe)) return;
            opframe->hide();
            leave();
            break;
        // Index 4 is the greeting's title line and has no click connected.
        default: break;  // 4 the shop's name, 7 B(a)rter: no command
    }
}

}  // namespace mv
