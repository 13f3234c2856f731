/*
 * Checks that PictureBox draws its picture from the top-left corner with the back colour beyond
 * it, and reads colours at widget points. It also checks that fit-to-picture sizes the widget to
 * the picture, and that drawing into the picture, or into one attached from outside, shows after
 * refresh(). It further checks resizePicture and the mouse signals in whole picture pixels.
 * Pattern gives each pixel a colour set by its place, so a shifted or cut copy fails the
 * comparisons. Shown grabs the painted widget, so the tests compare what is drawn, not only what
 * is stored.
 */
#include "platform/ui/picture_box.h"

#include <vector>

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "platform/graphics/raster_ops.h"

namespace mv::platform {
namespace {

// At 24x16 the largest channels are 23*9=207, 15*7=105 and 38*3=114, all within 0..255.
Picture Pattern(int w, int h) {
    Picture p = NewPicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(p, x, y, Rgb(x * 9, y * 7, (x + y) * 3));
    return p;
}

// What the widget shows, as a picture of its own size.
Picture Shown(PictureBox& box) {
    // Converted to one fixed pixel format before it is compared with the box's picture.
    Picture grabbed = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return grabbed;
}

TEST(PictureBox, ShowsThePictureAndTheBackColourBeyondIt) {
    PictureBox box;
    box.setBackColor(Rgb(128, 128, 128));
    box.setPicture(Pattern(24, 16));
    box.resize(30, 20);
    const Picture shown = Shown(box);
    ASSERT_EQ(shown.size(), QSize(30, 20));
    // The 30x20 grab holds the 24x16 picture in its corner; (27,5) lies in the strip on the right
    // and (3,18) in the strip below, both back colour.
    EXPECT_EQ(shown.copy(0, 0, 24, 16), box.picture());
    EXPECT_EQ(GetPixel(shown, 27, 5), Rgb(128, 128, 128));
    EXPECT_EQ(GetPixel(shown, 3, 18), Rgb(128, 128, 128));
    EXPECT_EQ(box.viewColorAt(2, 3), GetPixel(box.picture(), 2, 3));
    EXPECT_EQ(box.viewColorAt(27, 5), Rgb(128, 128, 128));
    // x=30 is one past the 30-pixel width, so no colour is reported there.
    EXPECT_EQ(box.viewColorAt(30, 0), kInvalidColor);
}

TEST(PictureBox, DrawingIntoThePictureShowsAfterRefresh) {
    PictureBox box;
    box.setFitToPicture(true);
    box.setPicture(NewPicture(8, 8, Rgb(0, 0, 0)));
    EXPECT_EQ(box.size(), QSize(8, 8));

    // A 4x4 red block copied in at (2,2), over pixels 2..5 on each axis.
    BitBlt(box.picture(), 2, 2, 4, 4, NewPicture(4, 4, Rgb(250, 10, 10)), 0, 0);
    box.refresh();
    EXPECT_EQ(Shown(box), box.picture());

    // A picture kept elsewhere is shown as it is, and follows its changes.
    Picture store = Pattern(12, 6);
    // The box takes the attached picture's 12x6 size and shows later changes made to it.
    box.attachPicture(&store);
    EXPECT_EQ(box.size(), QSize(12, 6));
    SetPixel(store, 11, 5, Rgb(1, 2, 3));
    box.refresh();
    EXPECT_EQ(Shown(box), store);

    // Detaching brings back the box's own 8x8 picture, red block included; growing it to 10x8
    // fills the new columns 8 and 9 with the back colour.
    box.attachPicture(nullptr);
    box.resizePicture(10, 8);  // grows with the back colour
    EXPECT_EQ(GetPixel(box.picture(), 9, 0), box.backColor());
    EXPECT_EQ(GetPixel(box.picture(), 3, 3), Rgb(250, 10, 10));
}

TEST(PictureBox, ReportsTheMouseInPicturePixels) {
    PictureBox box;
    box.setPicture(NewPicture(40, 40));
    box.resize(40, 40);
    struct Seen {
        int buttons, modifiers, x, y;
    };
    std::vector<Seen> down, move, up;
    QObject::connect(&box, &PictureBox::mouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        down.push_back({static_cast<int>(b), static_cast<int>(m), x, y});
    });
    QObject::connect(&box, &PictureBox::mouseMove, [&](Qt::MouseButtons b, Qt::KeyboardModifiers m, int x, int y) {
        move.push_back({static_cast<int>(b), static_cast<int>(m), x, y});
    });
    QObject::connect(&box, &PictureBox::mouseUp, [&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        up.push_back({static_cast<int>(b), static_cast<int>(m), x, y});
    });

    // The press at (12.6, 30.2) must come out as pixel (12, 30).
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12.6, 30.2), QPointF(12.6, 30.2), Qt::RightButton,
                      Qt::RightButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&box, &press);
    QMouseEvent drag(QEvent::MouseMove, QPointF(13, 31), QPointF(13, 31), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &drag);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(14, 32), QPointF(14, 32), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &release);

    ASSERT_EQ(down.size(), 1u);
    // The press and release report the one button that changed, while the move reports the buttons
    // held, even though the release event itself holds none.
    EXPECT_EQ(down[0].buttons, Qt::RightButton);
    EXPECT_EQ(down[0].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(down[0].x, 12);  // the pixel under the pointer, not rounded up
    EXPECT_EQ(down[0].y, 30);
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].buttons, Qt::RightButton);  // the buttons held while moving
    EXPECT_EQ(move[0].x, 13);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].buttons, Qt::RightButton);
    EXPECT_EQ(up[0].y, 32);
}

}  // namespace
}  // namespace mv::platform
