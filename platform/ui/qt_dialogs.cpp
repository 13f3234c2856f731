#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSortFilterProxyModel>

#include "formats/temporary_files.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/file_filter.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/top_windows.h"

namespace mv::platform {
namespace {

QWidget* DialogParent() { return WindowDialogsOpenFrom(); }

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok: return QMessageBox::Ok;
        case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoDefaultNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Full-path text is the file system's own bytes; folders given with "\"
// between them (program folder and a stored path) get the "/" used here.
QString ToFileSystemPath(std::string_view path) {
    std::string text(path);
    for (char& c : text)
        if (c == '\\') c = '/';
    return QFile::decodeName(QByteArray::fromStdString(text));
}

// Before the open dialog refuses a typed name as not found, the name is
// looked up by the open dialogs' one rule (FileToOpen), so a name typed
// without its extension finds its file.
class OpenableFileDialog : public QFileDialog {
public:
    OpenableFileDialog(QWidget* parent, const QString& title, std::string filter)
        : QFileDialog(parent, title), filter_(std::move(filter)) {}

protected:
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (acceptMode() == AcceptOpen && chosen.size() == 1) {
            // Compared in UTF-8: any name the file system holds goes through.
            const std::string typed = chosen.constFirst().toStdString();
            const std::string found = FileToOpen(typed, filter_, [](const std::string& path) {
                return QFileInfo::exists(QString::fromStdString(path));
            });
            if (found != typed) {
                // The name box has the focus, so selectFile would leave its text
                // alone: the found path goes into it, as if typed.
                if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(QString::fromStdString(found));
                else
                    selectFile(QString::fromStdString(found));
            }
        }
        QFileDialog::accept();
    }

private:
    std::string filter_;
};

// A file dialog's view without the files a writer makes while it works.
class WritersFilesHidden : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()); files && files->isDir(index))
            return true;
        return !IsTemporaryName(QFile::encodeName(index.data().toString()).toStdString());
    }
};

}  // namespace

QSortFilterProxyModel* NewWritersFilesHidden(QObject* parent) { return new WritersFilesHidden(parent); }

FileDialogAnswer QtDialogs::RunFileDialog(bool save, const FileDialogRequest& request) {
    const QFileDialog::AcceptMode mode = save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen;
    OpenableFileDialog dialog(DialogParent(), FromWin1252(request.title), request.filter);
    if (!nativeFileDialogs_) dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A half-written save is never offered as a file (Qt's own dialog; a
    // desktop's dialog hides the temporary files by their leading dot).
    dialog.setProxyModel(NewWritersFilesHidden(&dialog));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString folder = ToFileSystemPath(request.startFolder);
    if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
    const QString filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilter(filters);
    // The extension goes on before the save dialog checks for a file to
    // replace. (An open dialog finds a name without it by FileToOpen, which
    // also leaves a file named without an extension as it is.)
    if (mode == QFileDialog::AcceptSave && request.addFilterExtension) {
        const std::string extension = FilterExtension(request.filter);
        if (!extension.empty()) dialog.setDefaultSuffix(FromWin1252(extension.substr(1)));
    }
    if (!request.fileName.empty()) dialog.selectFile(ToFileSystemPath(request.fileName));

    if (Answer(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {QFile::encodeName(QDir::toNativeSeparators(dialog.selectedFiles().constFirst())).toStdString(), false, {}};
}

int QtDialogs::Run(QDialog& dialog) { return dialog.exec(); }

int QtDialogs::Answer(QDialog& dialog) {
    const QPointer<QWidget> from = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    const int answer = Run(dialog);
    GiveKeysBackTo(from);
    return answer;
}

QString QtNameFilters(std::string_view filter) {
    QStringList parts;
    for (const FileFilterEntry& entry : ParseFileFilter(filter))
        parts << FromWin1252(QtNameFilter(entry));
    return parts.join(QStringLiteral(";;"));
}

DialogAnswer QtDialogs::RunMessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                                      MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), FromWin1252(title), QString(), ToQtButtons(buttons), DialogParent());
    // The text may come from a file or a save: shown as it is, never as
    // markup (the format is set before the text, which would be read at once).
    box.setTextFormat(Qt::PlainText);
    box.setText(FromWin1252(text));
    if (buttons == MessageButtons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    // A box with a short text would be narrower than its title: the message
    // box sizes itself, so the room goes in as a spacer of its layout.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleFitWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    switch (Answer(box)) {
        case QMessageBox::Ok: return DialogAnswer::Ok;
        case QMessageBox::Yes: return DialogAnswer::Yes;
        case QMessageBox::No: return DialogAnswer::No;
        default: break;
    }
    // Closed by the title bar: a box without Cancel answers its last button.
    if (buttons == MessageButtons::Ok) return DialogAnswer::Ok;
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo) return DialogAnswer::No;
    return DialogAnswer::Cancel;
}

TypedInput QtDialogs::RunInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(FromWin1252(title));
    dialog.setInputMode(QInputDialog::TextInput);
    // The dialog's own label decides by itself whether its text is markup.
    dialog.setLabelText(LiteralText(FromWin1252(prompt)));
    dialog.setTextValue(FromWin1252(defaultText));
    if (Answer(dialog) != QDialog::Accepted) return {{}, true};
    return {dialog.textValue().toStdString(), false};
}

FileDialogAnswer QtDialogs::RunOpenDialog(const FileDialogRequest& request) { return RunFileDialog(false, request); }

FileDialogAnswer QtDialogs::RunSaveDialog(const FileDialogRequest& request) { return RunFileDialog(true, request); }

std::optional<Color> QtDialogs::RunColorDialog(Color initial) {
    QColorDialog dialog(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)), DialogParent());
    if (Answer(dialog) != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) return std::nullopt;
    return Rgb(chosen.red(), chosen.green(), chosen.blue());
}

}  // namespace mv::platform
