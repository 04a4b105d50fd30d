#include "PersistenceVault.h"

#include "DirectoryHandle.h"
#include "FileSystemError.h"
#include "GuardPhrase.h"
#include "ItemTransfer.h"
#include "PathStandardizer.h"
#include "SystemErrorText.h"
#include "SystemPersistenceFolders.h"
#include "UniqueFd.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zelvix {
namespace {

const QString vaultMarker = QStringLiteral("/QuarantineVault/");

// The answers are the kit's sentences, which the application words in its own language.
GuardSentence refusal(GuardPhraseKind kind, const QString& value = {})
{
    return GuardSentence::of(kind, {value});
}

using Fd = platform::UniqueFd;

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool startsInSystemFolder(const QString& path)
{
    for (const SystemPersistenceFolder& folder : SystemPersistenceFolder::all())
        if (path.startsWith(folder.path + QLatin1Char('/')))
            return true;
    return false;
}

// The item's place below the vault: one name, or one folder and one name.
bool inVault(const QString& path, const QString& vault)
{
    if (!path.startsWith(vault + QLatin1Char('/')))
        return false;
    const QStringList below = path.mid(vault.size() + 1).split(QLatin1Char('/'));
    return below.size() >= 1 && below.size() <= 2 && !below.contains(QString());
}

/// Opens a folder given by a logical path beneath `rootFd`, refusing any symbolic link on
/// the way. Sets errno on failure.
Fd openFolder(int rootFd, const QString& logicalPath)
{
    QByteArray relative = QFile::encodeName(logicalPath).mid(1);
    if (relative.isEmpty())
        relative = ".";
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_IN_ROOT | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return Fd(int(::syscall(SYS_openat2, rootFd, relative.constData(), &how, sizeof how)));
}

bool setMode(int fd, mode_t mode)
{
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    return ::chmod(path.constData(), mode) == 0;
}

/// Moves the entry `name` of `from` (the folder at the logical `fromPath`) to `toName` in
/// `to` (at `toPath`), replacing what is there in one rename. Between two file systems (the
/// vault in /var and a unit folder in /etc, say) no rename reaches: the file is copied to a
/// temporary name beside its destination (synced, read back and compared), renamed over the
/// destination, and only then removed at its source, so a failure at any step leaves the file
/// whole in at least one place. Answers 0 or the error number; `moved` is the file's descriptor
/// at its destination.
int moveFile(const HelperHost& host, int from, const QString& fromPath, const QByteArray& name, int to,
             const QString& toPath, const QByteArray& toName, Fd* moved)
{
    if (::renameat(from, name.constData(), to, toName.constData()) == 0)
        return 0;
    if (errno != EXDEV)
        return errno;
    const auto source = platform::DirectoryHandle::open(host.map(fromPath), host.root());
    const auto destination = platform::DirectoryHandle::open(host.map(toPath), host.root());
    if (!source.isOpen() || !destination.isOpen())
        return errno != 0 ? errno : ENOENT;
    const QByteArray copyName = "." + toName + ".zelvix-copy";
    ::unlinkat(to, copyName.constData(), 0);
    try {
        platform::ItemTransfer::copy(source, name, destination, copyName);
    } catch (const platform::FileSystemError& error) {
        return error.errorNumber();
    }
    if (::renameat(to, copyName.constData(), to, toName.constData()) < 0) {
        const int error = errno;
        ::unlinkat(to, copyName.constData(), 0);
        return error;
    }
    *moved = Fd(::openat(to, toName.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (::unlinkat(from, name.constData(), 0) < 0)
        return errno;
    return moved->valid() ? 0 : errno;
}

/// Opens the daemon's vault, creating what is missing as root-only folders, and makes
/// sure nobody but this process's user can reach into it.
Fd openVault(int rootFd, const QString& vault)
{
    QString walked;
    for (const QString& component : vault.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        Fd parent = openFolder(rootFd, walked.isEmpty() ? QStringLiteral("/") : walked);
        if (!parent.valid())
            return Fd();
        ::mkdirat(parent.get(), QFile::encodeName(component).constData(), 0700);
        walked += QLatin1Char('/') + component;
    }
    Fd folder = openFolder(rootFd, vault);
    struct stat st;
    if (!folder.valid() || ::fstat(folder.get(), &st) < 0)
        return Fd();
    if (st.st_uid != ::geteuid()) {
        errno = EPERM;
        return Fd();
    }
    if ((st.st_mode & 077) && ::fchmod(folder.get(), 0700) < 0)
        return Fd();
    return folder;
}

} // namespace

PersistenceVault::PersistenceVault(const HelperHost& host) : m_host(host) {}

OperationOutcome PersistenceVault::quarantine(const QString& sourcePath,
                                              const QString& destinationVaultPath) const
{
    if (!reachesFileSystemUnchanged(sourcePath))
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperSourceOutside));
    if (!reachesFileSystemUnchanged(destinationVaultPath))
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperDestinationOutside));
    const QString home = m_host.homeDirectory();
    const QString source = standardizePath(sourcePath, home);
    const QString destination = standardizePath(destinationVaultPath, home);

    const auto sourceFolderKind = SystemPersistenceFolder::holding(source);
    if (!startsInSystemFolder(source) || !sourceFolderKind)
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperSourceOutside));
    if (source.contains(QLatin1String("..")) || destination.contains(QLatin1String("..")))
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperTraversal));
    if (!destination.contains(vaultMarker) || !inVault(destination, m_host.vaultPath()))
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperDestinationOutside));

    const auto failure = [](int error) {
        return OperationOutcome::failed(
            refusal(GuardPhraseKind::helperQuarantineError, platform::systemErrorText(error)));
    };
    Fd root(::open(QFile::encodeName(m_host.root()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.valid())
        return failure(errno);

    Fd sourceFolder = openFolder(root.get(), parentOf(source));
    if (!sourceFolder.valid()) {
        if (errno == ELOOP || errno == EXDEV)
            return OperationOutcome::failed(refusal(GuardPhraseKind::helperSourceSymlink));
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperSourceMissing, source));
    }
    const QByteArray sourceName = QFile::encodeName(nameOf(source));
    struct stat st;
    if (::fstatat(sourceFolder.get(), sourceName.constData(), &st, 0) < 0)
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperSourceMissing, source));
    Fd file(::openat(sourceFolder.get(), sourceName.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid() || ::fstat(file.get(), &st) < 0)
        return failure(errno);
    if (S_ISLNK(st.st_mode))
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperSourceSymlink));
    if (!S_ISREG(st.st_mode))
        return failure(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);

    // Letting go is best effort: a launch failure and the status are ignored.
    sourceFolderKind->release(m_host, nameOf(source));

    Fd vault = openVault(root.get(), m_host.vaultPath());
    if (!vault.valid())
        return failure(errno);
    Fd destinationFolder;
    if (parentOf(destination) == m_host.vaultPath()) {
        destinationFolder = std::move(vault);
    } else {
        const QByteArray item = QFile::encodeName(nameOf(parentOf(destination)));
        ::mkdirat(vault.get(), item.constData(), 0700);
        destinationFolder = openFolder(root.get(), parentOf(destination));
        if (!destinationFolder.valid())
            return failure(errno);
    }
    if (const int error = moveFile(m_host, sourceFolder.get(), parentOf(source), sourceName, destinationFolder.get(),
                                   parentOf(destination), QFile::encodeName(nameOf(destination)), &file))
        return failure(error);
    sourceFolderKind->takeNote(m_host);
    if (!setMode(file.get(), 0))
        return failure(errno);
    return OperationOutcome::succeeded();
}

OperationOutcome PersistenceVault::restore(const QString& vaultPath, const QString& targetPath) const
{
    if (!reachesFileSystemUnchanged(targetPath))
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperTargetOutside));
    if (!reachesFileSystemUnchanged(vaultPath))
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperVaultPath));
    const QString home = m_host.homeDirectory();
    const QString item = standardizePath(vaultPath, home);
    const QString target = standardizePath(targetPath, home);

    const auto targetFolderKind = SystemPersistenceFolder::holding(target);
    if (!startsInSystemFolder(target) || !targetFolderKind)
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperTargetOutside));
    if (!item.contains(vaultMarker) || item.contains(QLatin1String("..")) ||
        target.contains(QLatin1String("..")) || !inVault(item, m_host.vaultPath()))
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperVaultPath));

    const auto failure = [](int error) {
        return OperationOutcome::failed(
            refusal(GuardPhraseKind::helperRestoreError, platform::systemErrorText(error)));
    };
    Fd root(::open(QFile::encodeName(m_host.root()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.valid())
        return failure(errno);

    Fd itemFolder = openFolder(root.get(), parentOf(item));
    if (!itemFolder.valid()) {
        if (errno == ELOOP || errno == EXDEV)
            return OperationOutcome::failed(refusal(GuardPhraseKind::helperVaultPath));
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperVaultMissing, item));
    }
    const QByteArray itemName = QFile::encodeName(nameOf(item));
    struct stat st;
    if (::fstatat(itemFolder.get(), itemName.constData(), &st, 0) < 0)
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperVaultMissing, item));
    Fd file(::openat(itemFolder.get(), itemName.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid() || ::fstat(file.get(), &st) < 0)
        return failure(errno);
    if (!S_ISREG(st.st_mode))
        return OperationOutcome::failed(refusal(GuardPhraseKind::helperVaultPath));

    setMode(file.get(), 0644); // a failure here is ignored

    Fd targetFolder = openFolder(root.get(), parentOf(target));
    if (!targetFolder.valid())
        return failure(errno);
    if (const int error = moveFile(m_host, itemFolder.get(), parentOf(item), itemName, targetFolder.get(),
                                   parentOf(target), QFile::encodeName(nameOf(target)), &file))
        return failure(error);
    targetFolderKind->takeNote(m_host);
    if (!setMode(file.get(), 0644))
        return failure(errno);
    if (::fchownat(file.get(), "", 0, 0, AT_EMPTY_PATH) < 0)
        return failure(errno);
    return OperationOutcome::succeeded();
}

} // namespace zelvix
