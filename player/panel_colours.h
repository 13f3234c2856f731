#pragma once
// The text colour of a label of the player's panels. The colour is kept in
// the label's palette (WindowText), where it can be read back, and in its
// style sheet, which is what draws it.
#include <algorithm>
#include <cmath>

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QVariant>

namespace mv {

inline void SetTextColour(QLabel* label, const QColor& colour) {
    if (label == nullptr) return;
    label->setProperty("chosenTextColour", QVariant());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

// The colour the rules chose for the label (a panel may draw it lighter,
// see SetPanelTextColour).
inline QColor TextColour(const QLabel* label) {
    const QVariant chosen = label->property("chosenTextColour");
    return chosen.isValid() ? chosen.value<QColor>() : label->palette().color(QPalette::WindowText);
}

// The dark ground of the game window's panels (the side panel, "Player
// Stats" and "Player Inventory").
inline const QColor kPanelGround(44, 48, 56);

// A frame of the game window on the panels' ground, in a light border, whose
// captions are white unless a label chooses its own colour. The window
// behind the frames is black: a caption in the default black would not show.
inline void SetPanelGround(QFrame* frame) {
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; border: 1px solid rgb(200, 200, 200); } "
                                        "QLabel { color: white; }")
                             .arg(frame->objectName(), kPanelGround.name()));
}

// The contrast of two colours as the eye sees it: 1 for equal brightness, 21
// for black on white.
inline double ContrastRatio(const QColor& a, const QColor& b) {
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto luminance = [&](const QColor& c) {
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a panel draws for a text colour: the colour itself where it reads on
// the panel's ground, otherwise the same hue lightened until it does (the
// dark reds, blues and teals of the stats would hardly show on the grey).
// The panels' figures are bold but small: the contrast asked of body text.
inline constexpr double kLegibleContrast = 4.5;
inline QColor LegibleOnPanel(const QColor& colour) {
    QColor drawn = colour;
    for (int step = 1; step <= 20 && ContrastRatio(drawn, kPanelGround) < kLegibleContrast; ++step) {
        const double t = step / 20.0;
        drawn = QColor(static_cast<int>(colour.red() + (255 - colour.red()) * t),
                       static_cast<int>(colour.green() + (255 - colour.green()) * t),
                       static_cast<int>(colour.blue() + (255 - colour.blue()) * t));
    }
    return drawn;
}

// A text colour on a label of the game window's panels: the label draws it
// legibly on the panel and keeps the colour the rules chose for TextColour.
inline void SetPanelTextColour(QLabel* label, const QColor& colour) {
    if (label == nullptr) return;
    SetTextColour(label, LegibleOnPanel(colour));
    label->setProperty("chosenTextColour", colour);
}

// The colour a label draws.
inline QColor DrawnTextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

}  // namespace mv
