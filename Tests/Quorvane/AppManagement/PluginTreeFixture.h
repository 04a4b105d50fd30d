#pragma once

#include "AppLanguagePruner.h"
#include "ExtensionsManager.h"
#include "RefusingTrash.h"
#include "linux/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QWaitCondition>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <atomic>
#include <cstdlib>

#include <sys/stat.h>

namespace zelvix::test {

/// Holds whoever passes until opened; a test keeps a background job running with it.
class Gate
{
public:
    void close()
    {
        QMutexLocker lock(&m_mutex);
        m_open = false;
    }
    void open()
    {
        QMutexLocker lock(&m_mutex);
        m_open = true;
        m_changed.wakeAll();
    }
    void pass()
    {
        QMutexLocker lock(&m_mutex);
        ++m_passes;
        while (!m_open)
            m_changed.wait(&m_mutex);
    }
    int passes()
    {
        QMutexLocker lock(&m_mutex);
        return m_passes;
    }

private:
    QMutex m_mutex;
    QWaitCondition m_changed;
    bool m_open = true;
    int m_passes = 0;
};

/// A Trash that makes each move wait at a gate first.
class GatedTrash final : public platform::TrashService
{
public:
    GatedTrash(platform::TrashService& real, Gate& gate) : m_real(real), m_gate(gate) {}
    bool moveToTrash(const QString& path) override
    {
        m_gate.pass();
        return m_real.moveToTrash(path);
    }
    std::vector<platform::TrashFolder> trashFolders() const override { return m_real.trashFolders(); }
    QStringList itemFolders() const override { return m_real.itemFolders(); }
    platform::RemovalResult empty() override { return m_real.empty(); }
    platform::RemovalResult emptyFolder(const platform::TrashFolder& folder) override
    {
        return m_real.emptyFolder(folder);
    }

private:
    platform::TrashService& m_real;
    Gate& m_gate;
};

/// A machine of its own: a system root, a home folder and the home's Trash, on one file
/// system, with bundles and plug-ins of sparse files.
class PluginTreeFixture
{
public:
    PluginTreeFixture()
        : trash(path(QStringLiteral("home/.local/share/Trash"))), refusingTrash(trash), gatedTrash(refusingTrash, gate)
    {
        EXPECT_TRUE(m_dir.isValid());
        QDir().mkpath(system(QStringLiteral("Applications")));
        QDir().mkpath(home(QStringLiteral("Library")));
    }

    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    QString system(const QString& relative) const { return path(QStringLiteral("system/") + relative); }
    QString home(const QString& relative) const { return path(QStringLiteral("home/") + relative); }

    /// A sparse file of `bytes` bytes, with its folders.
    static QString file(const QString& full, qint64 bytes)
    {
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile out(full);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << full.toStdString();
        EXPECT_TRUE(out.resize(bytes));
        return full;
    }

    /// Info.plist bytes declaring `identifier`, written by libplist.
    static QByteArray infoPlist(const QString& identifier)
    {
        plist_t dict = plist_new_dict();
        plist_dict_set_item(dict, "CFBundleIdentifier", plist_new_string(identifier.toUtf8().constData()));
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(dict, &xml, &length);
        plist_free(dict);
        QByteArray bytes(xml, qsizetype(length));
        std::free(xml);
        return bytes;
    }

    /// "<folder>/<name>" with Contents/Resources holding one "<code>.lproj" folder per entry of
    /// `languages`, each with one file of that many bytes, and Info.plist when `identifier` is
    /// given.
    static QString bundle(const QString& folder, const QString& name,
                          const std::vector<std::pair<QString, qint64>>& languages, const QString& identifier = {})
    {
        const QString bundlePath = folder + QLatin1Char('/') + name;
        QDir().mkpath(bundlePath + QStringLiteral("/Contents/Resources"));
        for (const auto& [code, bytes] : languages)
            file(bundlePath + QStringLiteral("/Contents/Resources/") + code + QStringLiteral(".lproj/Localizable.strings"),
                 bytes);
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

    platform::HostPaths paths() const
    {
        return platform::HostPaths(path(QStringLiteral("system")), path(QStringLiteral("home")));
    }

    AppLanguagePrunerEnvironment prunerEnvironment()
    {
        AppLanguagePrunerEnvironment env;
        env.paths = paths();
        env.preferredLanguages = [this] {
            scanGate.pass();
            return preferred;
        };
        env.mayWrite = [this](const QString& path) { return !unwritable.contains(path); };
        env.trash = &gatedTrash;
        env.playTrashSound = [this] { ++sounds; };
        return env;
    }

    ExtensionsManagerEnvironment extensionsEnvironment()
    {
        ExtensionsManagerEnvironment env;
        env.paths = paths();
        env.trash = &gatedTrash;
        env.playTrashSound = [this] { ++sounds; };
        return env;
    }

    /// The names of what the fixture Trash holds.
    QStringList trashed() const
    {
        return QDir(home(QStringLiteral(".local/share/Trash/files")))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private:
    QTemporaryDir m_dir;

public:
    platform::FreedesktopTrash trash;
    RefusingTrash refusingTrash;
    Gate gate;
    GatedTrash gatedTrash;
    /// Every scan of the pruner passes here (on its worker thread) first.
    Gate scanGate;
    QStringList preferred;
    QSet<QString> unwritable;
    std::atomic<int> sounds{0};
};

} // namespace zelvix::test
