#pragma once

#include "apps/AppUninstaller.h"
#include "RefusingTrash.h"
#include "linux/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvix::test {

/// One tree for the uninstaller: a system root with its "Applications", a home folder with
/// its Library, and the home's Trash under ".local/share", all on one file system.
class UninstallerFixture
{
public:
    UninstallerFixture() : trash(path(QStringLiteral("home/.local/share/Trash"))), refusingTrash(trash)
    {
        EXPECT_TRUE(m_dir.isValid());
        QDir().mkpath(path(QStringLiteral("system/Applications")));
        QDir().mkpath(path(QStringLiteral("home/Library")));
    }

    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    QString system(const QString& relative) const { return path(QStringLiteral("system/") + relative); }
    QString home(const QString& relative) const { return path(QStringLiteral("home/") + relative); }

    /// A file of `bytes` bytes, with its folders.
    QString file(const QString& full, qsizetype bytes) const
    {
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile out(full);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << full.toStdString();
        out.write(QByteArray(bytes, 'x'));
        return full;
    }

    static QByteArray infoPlist(const QString& identifier)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>CFBundleIdentifier</key><string>" +
               identifier.toUtf8() + "</string></dict></plist>\n";
    }

    /// A bundle "<folder>/<name>" with an executable of `bytes` bytes and, unless `identifier`
    /// is empty, an Info.plist declaring it.
    QString bundle(const QString& folder, const QString& name, const QString& identifier = {},
                   qsizetype bytes = 100) const
    {
        const QString bundlePath = folder + QLatin1Char('/') + name;
        file(bundlePath + QStringLiteral("/Contents/MacOS/") + QFileInfo(name).completeBaseName(), bytes);
        if (!identifier.isEmpty()) {
            QFile info(bundlePath + QStringLiteral("/Contents/Info.plist"));
            EXPECT_TRUE(info.open(QIODevice::WriteOnly));
            info.write(infoPlist(identifier));
        }
        return bundlePath;
    }

    static bool present(const QString& full)
    {
        struct stat st
        {
        };
        return ::lstat(QFile::encodeName(full).constData(), &st) == 0;
    }

    AppUninstallerEnvironment environment()
    {
        AppUninstallerEnvironment env;
        env.paths = platform::HostPaths(path(QStringLiteral("system")), path(QStringLiteral("home")));
        env.hasFullDiskAccess = [this] { return fullDiskAccess; };
        env.trash = &refusingTrash;
        env.runningInstances = [](const QString&) { return std::vector<platform::ProcessStatRecord>(); };
        return env;
    }
    AppUninstaller uninstaller() { return AppUninstaller(environment()); }

    /// The names of what the fixture Trash holds.
    QStringList trashed() const
    {
        return QDir(home(QStringLiteral(".local/share/Trash/files")))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    bool fullDiskAccess = true;

private:
    /// Removes the tree by its bytes (it may hold names that are not text) before the folder goes.
    struct ByteRemoval
    {
        QTemporaryDir& dir;
        ~ByteRemoval()
        {
            std::error_code ignored;
            std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString(), ignored);
        }
    };
    QTemporaryDir m_dir;
    ByteRemoval m_removal{m_dir};

public:
    platform::FreedesktopTrash trash;
    RefusingTrash refusingTrash;
};

} // namespace zelvix::test
