#include "platform/ui/picture_box.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace mv::platform {
namespace {

QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// The picture pixel under the pointer (a scaled screen may give fractions).
QPoint PixelAt(const QMouseEvent* event) {
    const QPointF at = event->position();
    return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // The picture covers what it covers; the rest is painted with the back
    // colour, so nothing behind the widget needs to be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported with no button held too, as the editors' hover
    // read-outs need.
    setMouseTracking(true);
}

Picture& PictureBox::picture() { return attached_ ? *attached_ : own_; }
const Picture& PictureBox::picture() const { return attached_ ? *attached_ : own_; }

void PictureBox::setPicture(Picture picture) {
    EnsureRgb32(picture);
    own_ = std::move(picture);
    attached_ = nullptr;
    refresh();
}

void PictureBox::attachPicture(Picture* picture) {
    attached_ = picture;
    refresh();
}

void PictureBox::resizePicture(int w, int h) {
    ResizePicture(own_, w, h, backColor_);
    refresh();
}

void PictureBox::setBackColor(Color color) {
    backColor_ = color;
    update();
}

void PictureBox::setFitToPicture(bool fit) {
    fitToPicture_ = fit;
    fitIfAsked();
}

Color PictureBox::viewColorAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return kInvalidColor;
    const Color c = GetPixel(picture(), x, y);
    return c == kInvalidColor ? backColor_ : c;
}

void PictureBox::refresh() {
    fitIfAsked();
    update();
}

QSize PictureBox::sizeHint() const {
    const Picture& p = picture();
    return p.isNull() ? QWidget::sizeHint() : p.size();
}

void PictureBox::fitIfAsked() {
    if (fitToPicture_ && !picture().isNull() && size() != picture().size()) setFixedSize(picture().size());
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const Picture& p = picture();
    const QRect pictureRect(QPoint(0, 0), p.size());
    // The back colour where the picture does not reach.
    const QRegion uncovered = QRegion(event->rect()) - QRegion(pictureRect);
    for (const QRect& r : uncovered) painter.fillRect(r, ToQColor(backColor_));
    if (!p.isNull()) {
        const QRect dirty = event->rect() & pictureRect;
        if (!dirty.isEmpty()) painter.drawImage(dirty.topLeft(), p, dirty);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = PixelAt(event);
    Q_EMIT mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = PixelAt(event);
    Q_EMIT mouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = PixelAt(event);
    Q_EMIT mouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

}  // namespace mv::platform
