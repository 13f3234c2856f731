#pragma once
// Text from a file, a save or the user is shown as it is, never as markup.
// Qt takes the text of a label, a message box or a tool tip for markup when
// it looks like markup (Qt::mightBeRichText) and draws it so: "<h1>Orc" as a
// heading, and "<img src=PATH>" as the file at PATH, read whole whatever it
// is (a named pipe holds the program for good, an endless device eats its
// memory). So every label is made here, plain from the start, whatever it
// will show; a tool tip goes in through SetPlainToolTip; markup is only ever
// the program's own (OwnMarkupLabel), with any text put into it escaped.
#include <QString>

class QLabel;
class QWidget;

namespace mv::platform {

// A label that shows its text as it is. Every label of the programs is made
// by these two.
QLabel* PlainLabel(QWidget* parent);
QLabel* PlainLabel(const QString& text, QWidget* parent);

// A label whose text is markup the program writes from its own words (a
// command shown as a link). A text from data that goes into it goes in
// through MarkupEscaped.
QLabel* OwnMarkupLabel(const QString& markup, QWidget* parent);
QString MarkupEscaped(const QString& text);

// For a control that decides by itself whether its text is markup (a tool
// tip, the label of a standard dialog): the text itself when Qt would show
// it as it is, otherwise markup that shows it as it is, every character
// literally, its spaces and line breaks kept.
QString LiteralText(const QString& text);

// Sets the widget's tool tip to show `text` as it is.
void SetPlainToolTip(QWidget* widget, const QString& text);

}  // namespace mv::platform
