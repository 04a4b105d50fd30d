/*
 * Replaces an installed bundle with a new one by exchanging two folders in one step. The swap
 * checks the destination, copies the new bundle beside the running one, exchanges the two names,
 * then renames the previous version as a backup and hands it to the trash. A failed copy or
 * exchange removes the staged copy and throws. System calls go through replaceable function
 * members, which system() fills in.
 */
#include "updater/BundleSwap.h"

#include "FileRemover.h"
#include "TrashService.h"
#include "updater/UpdateInstallError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <unistd.h>

namespace zelvix {
namespace {

[[noreturn]] void replaceFailed(const QString& detail)
{
    throw UpdateInstallError(UpdateInstallError::Kind::replaceFailed, detail);
}

void removeQuietly(const QString& path)
{
    // The shared remover: no link followed, and nothing mounted inside entered.
    platform::FileRemover::remove(path);
}

} // namespace

BundleSwap BundleSwap::system()
{
    BundleSwap swap;
    // Adding or renaming entries in a folder takes both write and search permission on it.
    swap.isWritable = [](const QString& folder) {
        return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
    };
    swap.ownedByAnotherUser = [](const QString& path) {
        struct stat status {};
        // A path that cannot be read counts as not owned by someone else.
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid != ::geteuid();
    };
    swap.exchange = [](const QString& first, const QString& second, QString& error) {
        // RENAME_EXCHANGE swaps both names atomically, so the running path names a complete bundle
        // at every moment. Both paths must exist on the same file system.
        if (::renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD,
                        QFile::encodeName(second).constData(), RENAME_EXCHANGE) == 0)
            return true;
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    };
    swap.now = [] { return QDateTime::currentSecsSinceEpoch(); };
    swap.trash = &platform::TrashService::system();
    return swap;
}

QString BundleSwap::backupName(const QString& runningBundle, std::int64_t seconds)
{
    // Only the last suffix is dropped: "My.Tool.app" at 1000 seconds gives
    // "My.Tool-backup-1000.app".
    return QFileInfo(runningBundle).completeBaseName() + QStringLiteral("-backup-") +
           QString::number(seconds) + QStringLiteral(".app");
}

bool BundleSwap::isManagedInstall(const QString& runningBundle) const
{
    // An unset ownedByAnotherUser makes the install count as not managed; isWritable is called
    // without such a test and must be set.
    return !isWritable(QFileInfo(runningBundle).absolutePath()) && ownedByAnotherUser &&
           ownedByAnotherUser(runningBundle);
}

void BundleSwap::checkDestination(const QString& runningBundle) const
{
    // Tested first because a managed install is also unwritable and would otherwise get the more
    // general error.
    if (isManagedInstall(runningBundle))
        throw UpdateInstallError(UpdateInstallError::Kind::managedInstall);
    if (!isWritable(QFileInfo(runningBundle).absolutePath()))
        throw UpdateInstallError(UpdateInstallError::Kind::destinationNotWritable);
}

void BundleSwap::swap(const QString& runningBundle, const QString& newBundle) const
{
    checkDestination(runningBundle);
    const QString parent = QFileInfo(runningBundle).absolutePath();

    // The prepared bundle may sit on another file system (the cache); a copy beside the
    // running bundle makes the exchange a rename within one folder.
    const QString staged = parent + QStringLiteral("/.") + QFileInfo(runningBundle).fileName() +
                           QStringLiteral(".update-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::error_code copyError;
    // Symbolic links are copied as links, so links inside the bundle keep their form. The error
    // code overload lets a partial copy be removed before the error is thrown.
    std::filesystem::copy(
        std::filesystem::path(QFile::encodeName(newBundle).toStdString()),
        std::filesystem::path(QFile::encodeName(staged).toStdString()),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, copyError);
    if (copyError) {
        removeQuietly(staged);
        replaceFailed(QString::fromStdString(copyError.message()));
    }
    QString exchangeError;
    // Until this succeeds the running bundle is untouched, so a failure only has the staged copy
    // to clear away.
    if (!exchange(staged, runningBundle, exchangeError)) {
        removeQuietly(staged);
        replaceFailed(exchangeError);
    }
    // `staged` now holds the previous version.
    const QString backup = parent + u'/' + backupName(runningBundle, now());
    // If the rename fails, for example because a non-empty folder already has the backup name, the
    // previous version keeps its staged name and the update still stands.
    const QString previous =
        std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(backup).constData()) == 0
            ? backup
            : staged;
    // Without a trash service the previous version stays beside the new one.
    if (trash)
        trash->moveToTrash(previous);
}

} // namespace zelvix
