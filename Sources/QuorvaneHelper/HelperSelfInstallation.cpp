#include "HelperSelfInstallation.h"

#include "GuardPhrase.h"
#include "HelperRequest.h"
#include "HelperWire.h"
#include "SystemErrorText.h"
#include "ToolProcedure.h"
#include "UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::HelperSelfInstallation {
namespace {

const QString systemctl = QStringLiteral("/usr/bin/systemctl");
/// The package's record of the files it owns.
const QString packageFileList = QStringLiteral("/var/lib/dpkg/info/zelvix.list");

OperationOutcome refused(const QString& argument)
{
    return OperationOutcome::failed(GuardPhraseKind::helperArgumentRefused, {argument});
}

OperationOutcome failed(const QString& logicalPath, int error)
{
    return OperationOutcome::failed(GuardPhraseKind::helperOperationFailed,
                                    {logicalPath + QStringLiteral(": ") + platform::systemErrorText(error)});
}

QString socketUnit()
{
    return HelperInstallation::applicationUnitPath(HelperSystemLocations::socketUnitName);
}

QString serviceUnit()
{
    return HelperInstallation::applicationUnitPath(HelperSystemLocations::serviceUnitName);
}

bool writeAll(int fd, const char* bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= n;
    }
    return true;
}

bool copyAll(int from, int to)
{
    if (::lseek(from, 0, SEEK_SET) < 0)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeAll(to, buffer, n))
            return false;
    }
}

/// Writes a file at its logical place through a temporary name beside it; errno on failure.
int layOut(const HelperHost& host, const QString& logicalPath, mode_t mode, const std::function<bool(int)>& fill)
{
    const QString path = host.map(logicalPath);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return EACCES;
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    if (!fill(fd))
        error = errno ? errno : EIO;
    else if ((::geteuid() == 0 && ::fchown(fd, 0, 0) != 0) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // A rename replaces the name itself: a link planted at the place is never followed.
    if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return error;
}

int layOutBytes(const HelperHost& host, const QString& logicalPath, const QByteArray& bytes)
{
    return layOut(host, logicalPath, 0644, [&bytes](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); });
}

bool isApplicationExecutable(const QString& path)
{
    const QFileInfo info(path);
    return path.startsWith(QLatin1Char('/')) && QDir::cleanPath(path) == path && info.fileName() == QLatin1String("Quorvane") &&
           QFileInfo(info.path()).fileName() == QLatin1String("MacOS");
}

/// The application's executable, opened without following a link: a regular file. The
/// descriptor, or -errno.
int openApplication(const HelperHost& host, const QString& executable)
{
    const int fd = ::open(QFile::encodeName(host.map(executable)).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -EINVAL;
    }
    return fd;
}

/// The application as the daemon trusts it: root's, and readable by root alone, so the kernel
/// makes it not dumpable at exec, before any of its code runs.
int giveApplicationToRoot(int application)
{
    if ((::geteuid() == 0 && ::fchown(application, 0, 0) != 0) || ::fchmod(application, 0711) != 0)
        return errno;
    return 0;
}

void stopUnits(const HelperHost& host)
{
    (void)runTool(host.runner(), host.map(systemctl),
                  {QStringLiteral("disable"), QStringLiteral("--now"), HelperSystemLocations::socketUnitName,
                   HelperSystemLocations::serviceUnitName});
}

QSet<QString> packageFiles(const HelperHost& host)
{
    QFile list(host.map(packageFileList));
    QSet<QString> files;
    if (list.open(QIODevice::ReadOnly))
        for (const QByteArray& line : list.readAll().split('\n'))
            if (!line.isEmpty())
                files.insert(QFile::decodeName(line));
    return files;
}

/// The package's socket unit already stands where it lies.
OperationOutcome refusedForThePackage()
{
    return failed(HelperSystemLocations::packageUnitDirectories.first() + QLatin1Char('/') +
                      HelperSystemLocations::socketUnitName,
                  EEXIST);
}

} // namespace

OperationOutcome install(const HelperHost& host, const QString& applicationExecutable, int ownExecutable,
                         const CarriedFiles& files)
{
    const auto map = [&host](const QString& path) { return host.map(path); };
    if (HelperInstallation::isManagedByPackage(map))
        return refusedForThePackage();
    if (!isApplicationExecutable(applicationExecutable))
        return refused(applicationExecutable);
    const int opened = openApplication(host, applicationExecutable);
    if (opened < 0)
        return failed(applicationExecutable, -opened);
    const platform::UniqueFd application(opened);
    ::umask(022);
    if (QFileInfo::exists(host.map(socketUnit())) || QFileInfo::exists(host.map(serviceUnit())))
        stopUnits(host);

    const QString executable = HelperSystemLocations::helperExecutablePath;
    if (const int error = layOut(host, executable, 0755, [ownExecutable](int fd) { return copyAll(ownExecutable, fd); }))
        return failed(executable, error);
    const std::pair<QString, const QByteArray*> carried[] = {
        {socketUnit(), &files.socketUnit},
        {serviceUnit(), &files.serviceUnit},
        {HelperInstallation::policyPath, &files.policy},
    };
    for (const auto& [path, bytes] : carried)
        if (const int error = layOutBytes(host, path, *bytes))
            return failed(path, error);
    if (const int error = giveApplicationToRoot(application.get()))
        return failed(applicationExecutable, error);
    const QString record = HelperSystemLocations::trustedApplicationRecordPath;
    if (const int error = layOutBytes(host, record, QFile::encodeName(applicationExecutable) + '\n'))
        return failed(record, error);

    if (const auto reloaded = runTool(host.runner(), host.map(systemctl), {QStringLiteral("daemon-reload")});
        !reloaded.success)
        return reloaded;
    return runTool(host.runner(), host.map(systemctl),
                   {QStringLiteral("enable"), QStringLiteral("--now"), HelperSystemLocations::socketUnitName});
}

OperationOutcome uninstall(const HelperHost& host)
{
    const auto map = [&host](const QString& path) { return host.map(path); };
    if (HelperInstallation::isManagedByPackage(map))
        return refusedForThePackage();
    stopUnits(host);
    const QSet<QString> owned = packageFiles(host);
    OperationOutcome outcome = OperationOutcome::succeeded();
    // The record last: until it goes, an interrupted removal still names what it served.
    for (const QString& path : {HelperSystemLocations::helperExecutablePath, socketUnit(), serviceUnit(),
                                HelperInstallation::policyPath, HelperSystemLocations::trustedApplicationRecordPath}) {
        if (owned.contains(path))
            continue;
        if (::unlink(QFile::encodeName(host.map(path)).constData()) != 0 && errno != ENOENT && outcome.success)
            outcome = failed(path, errno);
    }
    // The folders the installer made go too when nothing else lies in them.
    for (const QString& path : {HelperSystemLocations::helperExecutablePath,
                                HelperSystemLocations::trustedApplicationRecordPath})
        if (!owned.contains(QFileInfo(path).path()))
            ::rmdir(QFile::encodeName(host.map(QFileInfo(path).path())).constData());
    (void)runTool(host.runner(), host.map(systemctl), {QStringLiteral("daemon-reload")});
    return outcome;
}

HelperResponse serve(const HelperHost& host, HelperInstallation::Operation operation, const QByteArray& input)
{
    OperationOutcome outcome;
    if (operation == HelperInstallation::Operation::uninstall) {
        outcome = uninstall(host);
    } else {
        QByteArray line = input;
        if (line.endsWith('\n'))
            line.chop(1);
        const QString executable = QString::fromUtf8(line);
        const int self = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (line.contains('\n') || line.contains('\0') || executable.toUtf8() != line)
            outcome = refused(executable);
        else if (self < 0)
            outcome = failed(QStringLiteral("/proc/self/exe"), errno);
        else
            outcome = install(host, executable, self);
        if (self >= 0)
            ::close(self);
    }
    // Only the application built with this very executable runs it so (`HelperInstaller` checks
    // its digest first), so the answer takes this build's form, with the failure's sentence.
    HelperRequest asked;
    asked.id = 1;
    asked.revision = HelperWire::currentRevision;
    return HelperResponse::answering(asked, outcome.success, outcome.failure);
}

} // namespace zelvix::HelperSelfInstallation
