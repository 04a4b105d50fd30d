#pragma once

#include "AuditorSupport.h"
#include "HostPaths.h"
#include "TemporaryPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zelvix::test {

/// A fixture machine for the auditors: a system root and a home folder in a temporary
/// folder, logical paths for both, a verdict table for code signatures, and the sort
/// locale pinned to US English. The folder lies in the working directory (the build tree);
/// wherever that is, the auditors are given `temporaryPlaces()`, so that only the fixture's
/// own "tmp" folder is a temporary place to them, even in a checkout under /tmp.
class AuditorFixture
{
public:
    AuditorFixture()
        : m_folder(QDir::currentPath() + QStringLiteral("/auditor-XXXXXX")),
          m_verdicts(std::make_shared<Verdicts>())
    {
        EXPECT_TRUE(m_folder.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    platform::HostPaths paths() const { return platform::HostPaths(path(QStringLiteral("root")), home()); }
    QString home() const { return path(QStringLiteral("home")); }
    QString path(const QString& relative) const { return m_folder.filePath(relative); }
    /// The fixture's one temporary place: its "tmp" folder.
    TemporaryPlaces temporaryPlaces() const { return TemporaryPlaces({path(QStringLiteral("tmp"))}); }

    /// Writes a file at a logical system path ("/Library/...").
    QString writeSystem(const QString& logicalPath, const QByteArray& bytes) const
    {
        write(QStringLiteral("root") + logicalPath, bytes);
        return logicalPath;
    }
    /// Writes a file at a path relative to the home folder; answers its logical path.
    QString writeHome(const QString& relative, const QByteArray& bytes) const
    {
        write(QStringLiteral("home/") + relative, bytes);
        return home() + QLatin1Char('/') + relative;
    }
    void makeHomeFolder(const QString& relative) const
    {
        QDir().mkpath(home() + QLatin1Char('/') + relative);
    }

    /// The verdict the table gives `path` (every other path is unsigned).
    void setVerdict(const QString& path, CodeSignStatus status)
    {
        QMutexLocker lock(&m_verdicts->mutex);
        m_verdicts->statuses.insert(path, status);
    }
    SignatureLookup signatures() const
    {
        return [verdicts = m_verdicts](const QString& path) {
            QMutexLocker lock(&verdicts->mutex);
            verdicts->asked.append(path);
            CodeSigningReport report;
            report.status = verdicts->statuses.value(path, CodeSignStatus::unsigned_);
            return report;
        };
    }
    /// Every path the table was asked about, in order.
    QStringList asked() const
    {
        QMutexLocker lock(&m_verdicts->mutex);
        return m_verdicts->asked;
    }

private:
    void write(const QString& relative, const QByteArray& bytes) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        EXPECT_EQ(out.write(bytes), bytes.size());
    }

    struct Verdicts
    {
        QMutex mutex;
        QHash<QString, CodeSignStatus> statuses;
        QStringList asked;
    };

    QTemporaryDir m_folder;
    std::shared_ptr<Verdicts> m_verdicts;
};

} // namespace zelvix::test
