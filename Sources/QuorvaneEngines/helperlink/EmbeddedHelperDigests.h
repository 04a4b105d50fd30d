#pragma once

#include <QString>

namespace zelvix {

/// SHA-256 digests (lower-case hex) of the daemon's files as this build produced them.
/// The installer copies a file as root only when its copy has exactly this digest, so a
/// file swapped in the bundle after the build is never installed.
struct EmbeddedHelperDigests
{
    QString helperExecutable;
    QString plist;
    QString socketUnit;
    QString serviceUnit;
    /// The polkit policy that declares the daemon's actions.
    QString policy;

    /// The digests compiled into this application.
    static EmbeddedHelperDigests compiledIn();
};

} // namespace zelvix
