#pragma once

#include "HelperInstallation.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace zelvix {

/// How the daemon was asked to run.
///
/// Installed, the service manager starts it with no arguments and hands it the listening
/// socket. For tests it also runs as a plain process with test options:
///   --socket PATH     listen at PATH itself
///   --root DIR        a private folder standing for "/": tools, /proc files, the vault,
///                     the launchd folders and the trusted-application record lie under it
///   --no-peer-pidfd   identify peers by pid and start time, as on kernels before 6.5
///   --request-time-limit MS
///                     close a connection that sends no request for MS milliseconds
///                     instead of the installed daemon's few seconds
/// A polkit action id as an argument ("com.zelvix.helper.remove-item") asks for the one-shot
/// mode (`HelperOneShot`): one request of that action from standard input, answered on
/// standard output, no socket. pkexec starts the installed daemon so where the service is
/// not installed; it may be combined with --root only under the test gate below.
/// "com.zelvix.helper.install" or "com.zelvix.helper.uninstall" asks the daemon to lay itself
/// out as the service or remove that (`HelperSelfInstallation`), the same one-shot way.
/// Test options are refused (the daemon does not start) when the program runs set-id or
/// with file capabilities, when the service manager passed it a socket, when it runs as
/// root from its installed path, or when the --root folder is not a trusted folder of
/// this user (see `platform::SecurePath`). So the installed daemon can never be pointed
/// at other tools, another record or another socket.
struct HelperDaemonOptions
{
    bool printVersion = false;
    /// Set only in test mode.
    QString socketPath;
    QString root = QStringLiteral("/");
    bool usePinnedProcessHandles = true;
    /// Set only in test mode; the listener's default otherwise.
    std::optional<std::chrono::milliseconds> requestTimeLimit;
    /// The action of the one-shot mode; empty when the daemon serves its socket.
    QString oneShotAction;
    /// The daemon's own installation or removal; empty otherwise.
    std::optional<HelperInstallation::Operation> installOperation;

    bool isTestMode() const
    {
        return !socketPath.isEmpty() || root != QLatin1String("/") || !usePinnedProcessHandles ||
               requestTimeLimit.has_value();
    }

    /// What the process environment says, for the gate on test options.
    struct Environment
    {
        bool secureExecution = false;
        bool socketFromServiceManager = false;
        bool runsAsRoot = false;
        bool runsFromInstalledPath = false;
    };
    static Environment currentEnvironment();

    /// The options, or empty with the reason to print.
    static std::optional<HelperDaemonOptions> parse(const QStringList& arguments,
                                                    const Environment& environment, QString* error);
};

} // namespace zelvix
