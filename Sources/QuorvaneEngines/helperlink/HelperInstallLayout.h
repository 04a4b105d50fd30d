#pragma once

#include "helperlink/EmbeddedHelperDigests.h"

#include <QString>

namespace zelvix {

/// What the application's installer asks for: the system layout looks under "/", trusts this
/// application's own executable and runs only the daemon whose digest was compiled in; a test
/// looks under a private root (which the daemon's test mode is given too).
struct HelperInstallLayout
{
    /// Prefix of every system path looked at ("/" for the real system).
    QString root = QStringLiteral("/");
    /// The executable the daemon will serve.
    QString applicationExecutable;
    EmbeddedHelperDigests digests;

    static HelperInstallLayout system();
    /// The path under `root` of a system path.
    QString map(const QString& systemPath) const;
};

} // namespace zelvix
