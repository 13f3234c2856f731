#include "platform/ui/proposed_value.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVariant>

namespace mv::platform {

namespace {

// Selects the box's proposal when the box takes the focus. A click gives the
// focus before the box takes the press, which puts the caret where it
// landed, so after a click the proposal is selected when the button is let
// go (unless the press and a drag selected a part of it).
class ProposalSelection : public QObject {
public:
    explicit ProposalSelection(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn: {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                // Back from a menu the box keeps what was selected.
                if (reason == Qt::PopupFocusReason || !HoldsProposal()) break;
                if (reason == Qt::MouseFocusReason)
                    selectOnRelease_ = true;
                else
                    box_->selectAll();
                break;
            }
            case QEvent::MouseButtonRelease:
                if (selectOnRelease_ && HoldsProposal() && !box_->hasSelectedText()) box_->selectAll();
                selectOnRelease_ = false;
                break;
            case QEvent::FocusOut: selectOnRelease_ = false; break;
            default: break;
        }
        return false;
    }

private:
    bool HoldsProposal() const { return !box_->isModified() && !box_->text().isEmpty() && !box_->isReadOnly(); }

    QLineEdit* box_;
    bool selectOnRelease_ = false;
};

}  // namespace

void ProposesValues(QLineEdit* box) {
    constexpr const char* kMarked = "mvProposesValues";
    if (box == nullptr || box->property(kMarked).toBool()) return;
    box->setProperty(kMarked, true);
    new ProposalSelection(box);
}

}  // namespace mv::platform
