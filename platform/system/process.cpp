#include "platform/system/process.h"

#include <QProcess>
#include <QString>

namespace mv::platform {

Outcome StartProgram(const std::filesystem::path& executable) {
    QProcess process;
    process.setProgram(QString::fromStdString(executable.string()));
    process.setArguments({});
    process.setWorkingDirectory(QString::fromStdString(executable.parent_path().string()));
    // No shell: the file itself is executed; a missing or non-executable file
    // fails here with the system's text.
    if (!process.startDetached()) return Outcome::Failure(process.errorString().toStdString());
    return Outcome::Success();
}

}  // namespace mv::platform
