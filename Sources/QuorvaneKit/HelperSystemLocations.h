#pragma once

#include <QString>

namespace zelvix {

/// Where the helper link lives on a Linux system, beside the identifiers both programs
/// share. Every location is root-owned; the daemon and the installer use these defaults,
/// and only the daemon's test mode may move them (under a private test root).
namespace HelperSystemLocations {
/// The socket the service manager listens on for the daemon, in a root-owned folder.
inline const QString socketPath = QStringLiteral("/run/zelvix/com.zelvix.helper.sock");
/// The service manager's units, installed beside the property list.
inline const QString unitDirectory = QStringLiteral("/etc/systemd/system");
inline const QString socketUnitName = QStringLiteral("com.zelvix.helper.socket");
inline const QString serviceUnitName = QStringLiteral("com.zelvix.helper.service");
/// Names the installed application's executable, the only program the daemon serves.
/// Written at installation, under administrator authorisation.
inline const QString trustedApplicationRecordPath = QStringLiteral("/etc/zelvix/trusted-application");
/// The daemon's own quarantine vault: root-only, the one place vault moves may use.
inline const QString quarantineVaultPath = QStringLiteral("/var/lib/zelvix/QuarantineVault");
} // namespace HelperSystemLocations

} // namespace zelvix
