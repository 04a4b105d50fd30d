#pragma once

#include "EmbeddedHelperDigests.h"

#include <QString>

namespace zelvix {

/// Where an installation puts the daemon and how it talks to the service manager. The
/// system layout installs under "/" with the real systemctl and trusts this application's
/// own executable; a test installs into a private root with a stand-in systemctl.
struct HelperInstallLayout
{
    /// Prefix of every system path the commands touch ("/" for the real system).
    QString root = QStringLiteral("/");
    /// Shell words that run systemctl.
    QString systemctl = QStringLiteral("systemctl");
    /// The executable the daemon will serve.
    QString applicationExecutable;
    EmbeddedHelperDigests digests;

    static HelperInstallLayout system();
    /// The path under `root` of a system path.
    QString map(const QString& systemPath) const;
};

} // namespace zelvix
