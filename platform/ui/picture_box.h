#pragma once
#include <QWidget>

#include "platform/graphics/picture.h"

namespace mv::platform {

// Positions the editors store are in twips: 15 to a pixel at the screen
// scale the program runs at.
inline constexpr int kTwipsPerPixel = 15;

// A picture box: a widget showing a Picture, its drawing surface. Code draws
// into picture() (or into an attached picture it keeps elsewhere) and calls
// refresh(); the picture is painted as it is, never copied pixel by pixel.
// The area the picture does not cover shows the back colour. Mouse events
// are given in picture pixels.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The picture shown: the box's own one, unless another is attached.
    Picture& picture();
    const Picture& picture() const;
    // Replaces the box's own picture (and shows it again if one was attached).
    void setPicture(Picture picture);
    // Shows a picture kept elsewhere, without copying it; nullptr goes back
    // to the box's own picture. The caller keeps it alive while shown.
    void attachPicture(Picture* picture);

    // Makes the box's own picture w x h, keeping its content at the top left
    // and filling the rest with the back colour.
    void resizePicture(int w, int h);

    Color backColor() const { return backColor_; }
    void setBackColor(Color color);

    // When on, the widget takes exactly the picture's size at every refresh.
    void setFitToPicture(bool fit);

    // The colour seen at (x, y) of the box: the picture's pixel, or the back
    // colour where the picture does not reach. Outside the box: kInvalidColor.
    Color viewColorAt(int x, int y) const;

    // Repaints after the picture was drawn into.
    void refresh();

    QSize sizeHint() const override;

Q_SIGNALS:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitIfAsked();

    Picture own_;
    Picture* attached_ = nullptr;
    Color backColor_ = Rgb(0x80, 0x80, 0x80);
    bool fitToPicture_ = false;
};

}  // namespace mv::platform
