#pragma once

#include "ByteNamedTemporaryDir.h"

#include "FileDigest.h"
#include "GuardJson.h"
#include "QuarantineError.h"
#include "QuarantineManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {

/// A private data folder for the vault and a folder of items to quarantine, both in one
/// temporary folder on the build machine's disk (`base` may name another, such as /dev/shm).
class VaultFixture
{
public:
    explicit VaultFixture(const QString& base = QDir::tempPath())
        : m_dir(base + QStringLiteral("/zelvix-vault-XXXXXX"))
    {
        EXPECT_TRUE(m_dir.isValid());
        m_root = QDir(m_dir.path()).canonicalPath();
        QDir().mkpath(files());
    }

    QString root() const { return m_root; }
    QString dataFolder() const { return m_root + QStringLiteral("/data"); }
    QString vault() const { return dataFolder() + QStringLiteral("/Zelvix/Guard/QuarantineVault"); }
    QString files() const { return m_root + QStringLiteral("/files"); }
    QString file(const QString& relative) const { return files() + QLatin1Char('/') + relative; }

    /// Writes a file below `files()` with the mode given, making its folders.
    QString write(const QString& relative, const QByteArray& bytes, mode_t mode = 0644) const
    {
        const QString path = file(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(bytes);
        out.close();
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }

    /// The vault's entries, hidden ones included.
    QStringList vaultEntries() const
    {
        return QDir(vault()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QString itemFolder(const QuarantineRecord& record) const
    {
        return vault() + QLatin1Char('/') + GuardJson::uuidText(record.id);
    }

private:
    ByteNamedTemporaryDir m_dir;
    QString m_root;
};

inline std::optional<struct stat> statOf(const QString& path)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

inline mode_t modeOf(const QString& path)
{
    const auto st = statOf(path);
    return st ? mode_t(st->st_mode & 07777) : mode_t(07777);
}

inline bool exists(const QString& path)
{
    return statOf(path).has_value();
}

inline QByteArray contentsOf(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

inline QUrl fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

/// Quarantines the file at `path` as a malware finding named "Test".
inline QuarantineRecord isolate(QuarantineManager& manager, const QString& path)
{
    return manager.isolate(fileUrl(path), GuardSentence::plain(QStringLiteral("Test")),
                           FindingCategory::malwareSignature);
}

/// The error a call throws, or nothing.
template <class Error, class Call> std::optional<Error> thrownBy(Call call)
{
    try {
        call();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace zelvix::test
