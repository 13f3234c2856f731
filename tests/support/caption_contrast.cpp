#include "tests/support/caption_contrast.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegion>

#include "player/panel_colours.h"

namespace mv::test {
namespace {

QRect InWindow(const QWidget& window, const QWidget& w) { return QRect(w.mapTo(&window, QPoint(0, 0)), w.size()); }

// Whether `w` hides what lies beneath it: a frame or a button does, a label
// drawing only its text does not (a caption drawn over its own shadow).
bool Covers(const QWidget& w) { return !(qobject_cast<const QLabel*>(&w) != nullptr && !w.autoFillBackground()); }

// The part of `control` the window shows, in the window's coordinates: inside
// each of its parents, and not under a control stacked above it (a frame
// opened over the panel hides the captions beneath it).
QRegion ShownRegion(const QWidget& window, const QWidget& control) {
    QRegion shown(InWindow(window, control) & window.rect());
    for (const QWidget* w = &control; w != &window && w->parentWidget() != nullptr; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        shown &= QRegion(InWindow(window, *parent));
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above != nullptr && above->isVisible() && !above->isWindow() && Covers(*above))
                shown -= QRegion(InWindow(window, *above));
        }
    }
    return shown;
}

// A control with a text, and how to change the text for a moment.
struct Captioned {
    QString text;
    std::function<void(const QString&)> setText;
};

std::optional<Captioned> CaptionOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control))
        return Captioned{label->text(), [label](const QString& t) { label->setText(t); }};
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return Captioned{button->text(), [button](const QString& t) { button->setText(t); }};
    return std::nullopt;
}

std::string CaptionNamed(const QWidget& control, const QString& text) {
    std::string name = control.objectName().toStdString();
    if (name.empty() && control.parentWidget() != nullptr) name = control.parentWidget()->objectName().toStdString();
    return (name.empty() ? std::string() : name + ": ") + "\"" + text.toStdString() + "\"";
}

}  // namespace

std::vector<std::string> CaptionsUnreadable(QWidget& window, double contrast) {
    std::vector<std::string> faults;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window)) continue;
        const std::optional<Captioned> caption = CaptionOf(control);
        if (!caption || caption->text.trimmed().isEmpty()) continue;
        const QRegion shown = ShownRegion(window, *control);
        if (shown.isEmpty()) continue;
        const QRect place = InWindow(window, *control);

        // The control drawn alone tells where its text puts ink, whatever
        // it is drawn on; the window drawn tells what the player sees there.
        const QImage ownWith = control->grab().toImage();
        const QImage seenWith = window.grab(place).toImage();
        caption->setText(QString());
        const QImage ownWithout = control->grab().toImage();
        const QImage seenWithout = window.grab(place).toImage();
        caption->setText(caption->text);

        bool inkShown = false;
        double reached = 1;
        const int width = std::min({ownWith.width(), seenWith.width(), place.width()});
        const int height = std::min({ownWith.height(), seenWith.height(), place.height()});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (ownWith.pixel(x, y) == ownWithout.pixel(x, y)) continue;
                if (!shown.contains(place.topLeft() + QPoint(x, y))) continue;
                inkShown = true;
                reached = std::max(reached, ContrastRatio(QColor(seenWith.pixel(x, y)), QColor(seenWithout.pixel(x, y))));
            }
        if (inkShown && reached < contrast)
            faults.push_back(CaptionNamed(*control, caption->text) + " reaches a contrast of " + std::to_string(reached));
    }
    return faults;
}

}  // namespace mv::test
