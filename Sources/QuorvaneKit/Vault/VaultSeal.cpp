#include "VaultSeal.h"

#include "FileSystemError.h"
#include "GuardJson.h"
#include "UniqueFd.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zelvix::VaultSeal {
namespace {

constexpr char keyName[] = ".seal-key";
constexpr qsizetype keyBytes = 32;

QString keyPath(const platform::DirectoryHandle& vault)
{
    return vault.path() + QLatin1Char('/') + QLatin1String(keyName);
}

QByteArray readKey(int fd, const QString& path)
{
    QByteArray key(keyBytes + 1, Qt::Uninitialized);
    qsizetype have = 0;
    while (have < key.size()) {
        const ssize_t got = ::read(fd, key.data() + have, size_t(key.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw platform::FileSystemError(errno, path);
        if (got == 0)
            break;
        have += got;
    }
    // A key of another length is no key the vault made: every seal then fails to match.
    key.truncate(have);
    return key;
}

// One field of the sealed text: its length first, so no two records' fields run together alike.
void addField(QMessageAuthenticationCode& code, const QByteArray& field)
{
    code.addData(QByteArray::number(field.size()) + ':');
    code.addData(field);
}

} // namespace

QByteArray key(const platform::DirectoryHandle& vault)
{
    const QString path = keyPath(vault);
    platform::UniqueFd existing(::openat(vault.descriptor(), keyName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (existing.valid())
        return readKey(existing.get(), path);
    if (errno != ENOENT)
        throw platform::FileSystemError(errno, path);
    // Written under a name of its own and put in place without replacing, so two first uses
    // agree on one key and no half-written key is ever read.
    QByteArray fresh(keyBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(fresh.data()),
                                         reinterpret_cast<quint32*>(fresh.data() + fresh.size()));
    const QByteArray temporary = QByteArray(keyName) + '.' + QByteArray::number(::getpid());
    {
        platform::UniqueFd out(::openat(vault.descriptor(), temporary.constData(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out.valid())
            throw platform::FileSystemError(errno, path);
        if (::write(out.get(), fresh.constData(), size_t(fresh.size())) != fresh.size() || ::fsync(out.get()) != 0) {
            const int error = errno ? errno : EIO;
            ::unlinkat(vault.descriptor(), temporary.constData(), 0);
            throw platform::FileSystemError(error, path);
        }
    }
    const int linked = ::linkat(vault.descriptor(), temporary.constData(), vault.descriptor(), keyName, 0);
    const int linkError = errno;
    ::unlinkat(vault.descriptor(), temporary.constData(), 0);
    if (linked == 0)
        return fresh;
    if (linkError != EEXIST)
        throw platform::FileSystemError(linkError, path);
    platform::UniqueFd other(::openat(vault.descriptor(), keyName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!other.valid())
        throw platform::FileSystemError(errno, path);
    return readKey(other.get(), path);
}

QString of(const QuarantineRecord& record, const QByteArray& key)
{
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, key);
    addField(code, GuardJson::uuidText(record.id).toUtf8());
    addField(code, record.originalPath().bytes());
    addField(code, record.vaultPath().bytes());
    addField(code, record.sha256.toUtf8());
    addField(code, QByteArray::number(record.fileSizeBytes));
    addField(code, QByteArray::number(record.originalPosixPermissions));
    return QString::fromLatin1(code.result().toHex());
}

} // namespace zelvix::VaultSeal
