#pragma once

#include "CodeSignValidator.h"
#include "PersistenceScanner.h"
#include "ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace zelvix::test {

// A host tree scanned by the real persistence scanner.
class StartupHost
{
public:
    StartupHost()
    {
        // The spool is there, so no tool is asked for the user's own table.
        QDir().mkpath(m_folder.filePath(QStringLiteral("root/var/spool/cron/crontabs")));
        QDir().mkpath(m_folder.filePath(QStringLiteral("home")));
    }
    QString host(const QString& logical) const
    {
        return logical.startsWith(QLatin1String("~/")) ? m_folder.filePath(QStringLiteral("home")) + logical.mid(1)
                                                       : m_folder.filePath(QStringLiteral("root")) + logical;
    }
    QString logical(const QString& path) const
    {
        return path.startsWith(QLatin1String("~/")) ? m_folder.filePath(QStringLiteral("home")) + path.mid(1) : path;
    }
    void write(const QString& path, const QByteArray& text, QIODevice::OpenMode mode = QIODevice::WriteOnly) const
    {
        QDir().mkpath(QFileInfo(host(path)).path());
        QFile file(host(path));
        ASSERT_TRUE(file.open(mode));
        file.write(text);
    }
    /// A new file renamed over the old one, as editors and package managers save.
    void replace(const QString& path, const QByteArray& text) const
    {
        const QString staged = host(path) + QStringLiteral(".new");
        QFile file(staged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ASSERT_EQ(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(host(path)).constData()), 0);
    }
    QList<PersistenceScanItem> scan() const
    {
        const PersistenceScanner scanner(
            platform::HostPaths(m_folder.filePath(QStringLiteral("root")), m_folder.filePath(QStringLiteral("home"))),
            platform::ToolRunner::system(), CodeSignValidator::shared());
        return scanner.scanAllSynchronously();
    }

private:
    QTemporaryDir m_folder;
};

} // namespace zelvix::test
