#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelvix {

/// Where the helper link lives on a Linux system, beside the identifiers both programs
/// share. Every location is root-owned; the daemon and the installer use these defaults,
/// and only the daemon's test mode may move them (under a private test root).
namespace HelperSystemLocations {
/// The socket the service manager listens on for the daemon, in a root-owned folder.
inline const QString socketPath = QStringLiteral("/run/zelvix/com.zelvix.helper.sock");
/// Where the daemon's executable lies on this system, whoever installed it: the package, or
/// the application's own installer (the counterpart of `ZelvixIdentifiers::helperInstallPath`,
/// which keeps the other system's place). The service unit runs it from here.
inline const QString helperExecutablePath = QStringLiteral("/usr/libexec/zelvix/com.zelvix.helper");
/// Where the application's own installer puts the service manager's units (the
/// administrator's folder; the package puts them in `packageUnitDirectories`).
inline const QString unitDirectory = QStringLiteral("/etc/systemd/system");
/// Where a package's units lie (Debian 12 ships them in either; with a merged /usr they are one).
inline const QStringList packageUnitDirectories = {QStringLiteral("/usr/lib/systemd/system"),
                                                   QStringLiteral("/lib/systemd/system")};
inline const QString socketUnitName = QStringLiteral("com.zelvix.helper.socket");
inline const QString serviceUnitName = QStringLiteral("com.zelvix.helper.service");
/// Every place where the daemon's socket unit, once there, makes it installed.
inline QStringList socketUnitPaths()
{
    QStringList paths{unitDirectory + QLatin1Char('/') + socketUnitName};
    for (const QString& folder : packageUnitDirectories)
        paths.append(folder + QLatin1Char('/') + socketUnitName);
    return paths;
}
/// The daemon counts as installed exactly when its socket unit is installed (the counterpart
/// of the other system's property list): by the package or by the application's installer.
/// The executable is never looked at. `map` leads a system path to the file that stands for
/// it (the path itself on the real system, a place under a test's root otherwise).
inline bool isHelperInstalled(const std::function<QString(const QString&)>& map)
{
    for (const QString& path : socketUnitPaths())
        if (QFileInfo::exists(map(path)))
            return true;
    return false;
}
/// Names the installed application's executable, the only program the daemon serves.
/// Written at installation, under administrator authorisation.
inline const QString trustedApplicationRecordPath = QStringLiteral("/etc/zelvix/trusted-application");
/// The daemon's own quarantine vault: root-only, the one place vault moves may use.
inline const QString quarantineVaultPath = QStringLiteral("/var/lib/zelvix/QuarantineVault");
} // namespace HelperSystemLocations

} // namespace zelvix
