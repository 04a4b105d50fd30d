#include "DetachedProcess.h"

#include <QProcess>

namespace zelvix::platform {

bool startDetached(const QString& executable, const QStringList& arguments)
{
    // QProcess forks twice and waits for the middle process, so the program is never our
    // child and never our zombie.
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace zelvix::platform
