#pragma once

#include "FakeNotificationCenter.h"
#include "LoopbackWebServer.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateInstaller.h"
#include "updater/UpdateManifest.h"
#include "UpdateTestKey.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace zelvix::test {

/// A copy of the built application bundle in an "Applications" folder of the test's own, a
/// loopback HTTPS server publishing a newer version signed with the project's test key (the
/// test build's built-in key), and the application's checker and installer over them: the
/// user's cache and Trash, the real swap and the real start of the new program; only the
/// quit is counted instead of done. The new version's program is a stand-in that records
/// where it was started from, then ends.
class InstalledAppUpdateFixture
{
    QTemporaryDir m_root;

public:
    static inline const QString newVersion = QStringLiteral("99.0.0");

    /// Throws when the bundle cannot be copied or the server cannot listen.
    InstalledAppUpdateFixture();
    ~InstalledAppUpdateFixture();

    QString applications() const { return m_root.path() + QStringLiteral("/Applications"); }
    QString installedBundle() const { return applications() + QStringLiteral("/Quorvane.app"); }
    QString installedProgram() const
    {
        return installedBundle() + QStringLiteral("/Contents/MacOS/Quorvane");
    }
    /// The file the new version's program writes its own path to when it starts.
    QString startRecord() const { return m_root.path() + QStringLiteral("/started"); }
    /// The new version's program.
    QByteArray standInProgram() const;

    /// Serves the feed and the archive; with `holdAfter`, the archive's transfer stops after
    /// that many bytes until the server releases it.
    void publish(std::optional<qsizetype> holdAfter = std::nullopt);
    /// Serves the published archive with one byte changed: its digest no longer matches.
    void tamperWithArchive();
    qsizetype archiveSize() const { return m_archive.size(); }

    /// The folder names in "Applications", hidden ones too.
    QStringList applicationsEntries() const;
    /// The items in the user's Trash.
    QStringList trashedEntries() const;
    /// The private folders the installer left in the user's cache.
    QStringList cacheEntries() const;

    static QByteArray read(const QString& path);

    LoopbackWebServer server;
    FakeNotificationCenter notifications;
    std::unique_ptr<UpdateInstaller> installer;
    std::unique_ptr<UpdateChecker> checker;
    UpdateInstaller::Environment installerEnvironment;
    UpdateManifest manifest;
    int quitCount = 0;

private:
    UpdateTestKey m_key;
    QByteArray m_archive;
};

} // namespace zelvix::test
