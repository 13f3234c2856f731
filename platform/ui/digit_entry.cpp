#include "platform/ui/digit_entry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace mv::platform {

namespace {

// Selects a full box's text just before a digit is typed into it, so the
// digit takes its place.
class FullBoxReplacement : public QObject {
public:
    explicit FullBoxReplacement(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && typed[0].isDigit() && !box_->hasSelectedText() &&
            box_->text().size() >= box_->maxLength())
            box_->selectAll();
        return false;
    }

private:
    QLineEdit* box_;
};

}  // namespace

void TakesDigitsOnly(QLineEdit* box) {
    if (box == nullptr) return;
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    new FullBoxReplacement(box);
}

}  // namespace mv::platform
