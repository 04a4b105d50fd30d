#pragma once

#include "helperlink/HelperInstallLayout.h"
#include "ToolRunner.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// Installs, re-installs and removes the daemon as the application's own installer: one run of
/// the daemon's executable under pkexec in its installation mode (`HelperInstallation`), no
/// shell. The executable handed to pkexec is checked first: a regular file, not a link, whose
/// SHA-256 is the digest compiled into the application (the bundle's stripped copy as this
/// build made it); any other is never run as root. Installing runs the bundle's copy, which lays
/// itself out; removing runs the installed copy, or the bundle's when that one is not ours.
///
/// An installation made by the system's package (its socket unit in a package's unit folder) is
/// the package manager's: nothing here lays, replaces or removes anything of it, and nothing is
/// run as root for it.
///
/// Each call blocks while the system's password dialog is open: call it off the main thread.
/// Failures throw `PrivilegedActionError` (a dismissed dialog `userCancelled`, no
/// authorisation `notAuthorized`, anything else `scriptFailed` with the daemon's text).
class HelperInstaller
{
public:
    struct Launch
    {
        /// pkexec; empty runs the daemon itself (the tests, with a test root after the action).
        QString pkexec = QStringLiteral("/usr/bin/pkexec");
        QStringList trailingArguments;
    };

    /// pkexec of the system, the system layout.
    explicit HelperInstaller(platform::ToolRunner& runner = platform::ToolRunner::system(),
                             HelperInstallLayout layout = HelperInstallLayout::system());
    HelperInstaller(platform::ToolRunner& runner, HelperInstallLayout layout, Launch launch);

    /// The socket unit is there, laid by the package or by this installer.
    bool isInstalled() const;
    bool isManagedByPackage() const;

    /// Does nothing when the daemon is installed.
    void installIfNeeded(const QString& embeddedHelperPath);
    /// Lays the bundle's daemon out again over the application's own installation (a stale
    /// daemon); does nothing for the package's.
    void reinstall(const QString& embeddedHelperPath);
    /// Does nothing when the daemon is not installed or the package installed it.
    void uninstall(const std::optional<QString>& embeddedHelperPath = std::nullopt);

    /// Whether the file at `path` is exactly the daemon this application was built with.
    bool isOurDaemon(const QString& path) const;

private:
    void run(const QString& daemon, const QString& action, const QByteArray& input);

    platform::ToolRunner& m_runner;
    HelperInstallLayout m_layout;
    Launch m_launch;
};

} // namespace zelvix
