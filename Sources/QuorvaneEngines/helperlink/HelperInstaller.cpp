/*
 * Runs the daemon's executable once to lay out or remove the daemon, and turns the way that run
 * ended into a plain return or a PrivilegedActionError. The public calls first look at the
 * layout's mapped paths and return quietly when there is nothing for them to do. Otherwise they
 * choose an executable and hand it to run(), which checks its digest before launching it. Nothing
 * is remembered between calls, so each one looks at the disk anew.
 */
#include "helperlink/HelperInstaller.h"

#include "HelperInstallation.h"
#include "helperlink/HelperOneShotRun.h"
#include "HelperSystemLocations.h"
#include "helperlink/PrivilegedActionError.h"
#include "texts/Text.h"

#include <QCryptographicHash>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {

using Status = PrivilegedOperations::Outcome::Status;

HelperInstaller::HelperInstaller(platform::ToolRunner& runner, HelperInstallLayout layout)
    : HelperInstaller(runner, std::move(layout), Launch())
{
}

HelperInstaller::HelperInstaller(platform::ToolRunner& runner, HelperInstallLayout layout, Launch launch)
    : m_runner(runner), m_layout(std::move(layout)), m_launch(std::move(launch))
{
}

bool HelperInstaller::isInstalled() const
{
    return HelperSystemLocations::isHelperInstalled([this](const QString& path) { return m_layout.map(path); });
}

bool HelperInstaller::isManagedByPackage() const
{
    return HelperInstallation::isManagedByPackage([this](const QString& path) { return m_layout.map(path); });
}

bool HelperInstaller::isOurDaemon(const QString& path) const
{
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a FIFO at this path from
    // blocking it. Type, mode and digest are then all read through this one descriptor, so they
    // describe the same file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IXUSR) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // toHex() gives lower-case digits, so the compiled-in digest must be lower case too; an empty
    // one matches no file.
    return digest.addData(&file) && digest.result().toHex() == m_layout.digests.helperExecutable.toLatin1();
}

void HelperInstaller::installIfNeeded(const QString& embeddedHelperPath)
{
    if (!isInstalled())
        reinstall(embeddedHelperPath);
}

void HelperInstaller::reinstall(const QString& embeddedHelperPath)
{
    if (isManagedByPackage())
        return;
    run(embeddedHelperPath, HelperInstallation::installAction,
        QFile::encodeName(m_layout.applicationExecutable) + '\n');
}

void HelperInstaller::uninstall(const std::optional<QString>& embeddedHelperPath)
{
    if (!isInstalled() || isManagedByPackage())
        return;
    const QString installed = m_layout.map(HelperSystemLocations::helperExecutablePath);
    // With a foreign installed copy and no bundled path, the installed one is still chosen, and
    // run() then refuses it with scriptFailed.
    run(isOurDaemon(installed) || !embeddedHelperPath ? installed : *embeddedHelperPath,
        HelperInstallation::uninstallAction, {});
}

void HelperInstaller::run(const QString& daemon, const QString& action, const QByteArray& input)
{
    if (!isOurDaemon(daemon))
        throw PrivilegedActionError::scriptFailed(t("errorHelperNotBuiltOne"_key, daemon));
    platform::ToolRequest request;
    request.executable = m_launch.pkexec.isEmpty() ? daemon : m_launch.pkexec;
    // Under pkexec the arguments are the daemon, the action, then the trailing ones; without it
    // the daemon is the program itself and the action comes first.
    request.arguments = (m_launch.pkexec.isEmpty() ? QStringList{} : QStringList{daemon}) + QStringList{action} +
                        m_launch.trailingArguments;
    request.standardInput = input;
    // The system's password dialog may stay open meanwhile; nobody answering it for this
    // long ends the wait.
    request.timeout = std::chrono::minutes(10);
    const auto outcome = HelperOneShotRun::interpret(m_runner.run(request), daemon);
    switch (outcome.status) {
    case Status::done:
        return;
    case Status::cancelled:
        throw PrivilegedActionError::userCancelled();
    case Status::notAuthorized:
        throw PrivilegedActionError::notAuthorized();
    case Status::failed:
        break;
    }
    throw PrivilegedActionError::scriptFailed(outcome.text.value_or(t("errorToolFailed"_key, daemon)));
}

} // namespace zelvix
