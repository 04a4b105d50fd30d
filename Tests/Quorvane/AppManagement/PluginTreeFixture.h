#pragma once

#include "apps/AppLanguagePruner.h"
#include "apps/ExtensionsManager.h"
#include "UninstallerFixture.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QWaitCondition>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <atomic>
#include <cstdlib>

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
    bool moveNativeToTrash(const QByteArray& nativePath) override
    {
        m_gate.pass();
        return m_real.moveNativeToTrash(nativePath);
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

/// The uninstaller's machine (a system root, a home folder and the home's Trash on one file
/// system) with bundles and plug-ins of sparse files, and gates to hold the background work.
class PluginTreeFixture : public UninstallerFixture
{
public:
    PluginTreeFixture() : gatedTrash(refusingTrash, gate) {}

    /// A sparse file of `bytes` bytes, with its folders.
    static QString sparseFile(const QString& full, qint64 bytes)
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
    static QString appWithLanguages(const QString& folder, const QString& name,
                                    const std::vector<std::pair<QString, qint64>>& languages,
                                    const QString& identifier = {})
    {
        const QString bundlePath = folder + QLatin1Char('/') + name;
        QDir().mkpath(bundlePath + QStringLiteral("/Contents/Resources"));
        for (const auto& [code, bytes] : languages)
            sparseFile(bundlePath + QStringLiteral("/Contents/Resources/") + code +
                           QStringLiteral(".lproj/Localizable.strings"),
                       bytes);
        if (!identifier.isEmpty()) {
            QFile info(bundlePath + QStringLiteral("/Contents/Info.plist"));
            EXPECT_TRUE(info.open(QIODevice::WriteOnly));
            info.write(infoPlist(identifier));
        }
        return bundlePath;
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

    Gate gate;
    GatedTrash gatedTrash;
    /// Every scan of the pruner passes here (on its worker thread) first.
    Gate scanGate;
    QStringList preferred;
    QSet<QString> unwritable;
    std::atomic<int> sounds{0};
};

} // namespace zelvix::test
