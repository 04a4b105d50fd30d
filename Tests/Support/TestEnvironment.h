#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zelvix::test {

/// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME at a private temporary
/// folder for the whole test run, so no test reads or writes the user's own files.
void isolateUserFolders();

/// Sets ZELVIX_NETWORK_LOOPBACK_ONLY=1 for the whole test run (and the programs it starts),
/// so that no test can send a packet beyond this machine: the network doctor then pings
/// loopback stand-ins only.
void keepNetworkOnLoopback();

/// Loads OpenSSL's configuration on the calling (main) thread. Loaded first inside a pool
/// task instead, it leaves per-thread state in that thread which OpenSSL never frees, and the
/// leak check fails the test that happened to use a digest first.
void loadCryptoLibrary();

/// The private configuration folder set by `isolateUserFolders()`.
QString configHome();

/// A fixture file's path under Tests/Fixtures.
QString fixturePath(const QString& relative);

} // namespace zelvix::test
