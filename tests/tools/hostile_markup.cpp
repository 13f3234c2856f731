#include "tests/tools/hostile_markup.h"

#include <QLabel>

#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "platform/system/text_encoding.h"

namespace mv::test {

HostileMarkup::HostileMarkup(const std::filesystem::path& folder)
    : picture_(folder / "tall.bmp"), guard_(folder, "pipe") {
    platform::SaveBitmap(platform::NewPicture(40, kPictureHeight, platform::Rgb(200, 0, 0)), picture_);
}

std::string HostileMarkup::Image(MarkupSource source) const {
    const std::filesystem::path& src = source == MarkupSource::Picture ? picture_ : guard_.path();
    return "<img src=" + src.string() + ">";
}

namespace {

// The height the label takes for its text.
int TakenHeight(const QLabel& label) {
    return label.wordWrap() ? label.heightForWidth(label.width()) : label.sizeHint().height();
}

}  // namespace

testing::AssertionResult ShowsAsText(QLabel* label, const std::string& text) {
    // Drawing the window lays the label out, as the screen would.
    label->window()->grab();
    if (label->text() != platform::FromWin1252(text))
        return testing::AssertionFailure() << "the label shows \"" << label->text().toStdString() << "\"";
    // The same text in a label like it that shows it as plain text: as many
    // lines of the same font, nothing else.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(label->font());
    plain.setWordWrap(label->wordWrap());
    plain.setFrameStyle(label->frameStyle());
    plain.setLineWidth(label->lineWidth());
    plain.setMargin(label->margin());
    plain.setIndent(label->indent());
    plain.setContentsMargins(label->contentsMargins());
    plain.resize(label->size());
    plain.setText(label->text());
    if (TakenHeight(*label) != TakenHeight(plain))
        return testing::AssertionFailure() << "the label takes " << TakenHeight(*label) << " px for \"" << text
                                           << "\", as text " << TakenHeight(plain) << " px";
    return testing::AssertionSuccess();
}

}  // namespace mv::test
