#pragma once

#include "HostPaths.h"
#include "ToolRunner.h"

#include <QString>

namespace zelvix {

/// The one way this system empties its name-resolution cache, behind every DNS flush the
/// product offers (the maintenance row, the network doctor, the system caches cleaner, the
/// Guard's audit and the helper daemon): systemd-resolved's cache through
/// "/usr/bin/resolvectl flush-caches". The resolver lets any user of the machine ask this,
/// so no caller needs root for it. Blocking; any thread.
namespace DnsCacheFlush {

inline const QString resolverTool = QStringLiteral("/usr/bin/resolvectl");

struct Result
{
    /// `notAvailable`: the tool could not be started (systemd-resolved is not installed),
    /// which a caller shows as "not available on this system", never as a failure.
    enum class Outcome { flushed, failed, notAvailable };
    Outcome outcome = Outcome::notAvailable;
    /// What the tool wrote (standard error joined to standard output) when it failed, as
    /// it wrote it.
    QByteArray output;

    bool flushed() const { return outcome == Outcome::flushed; }
};

/// Runs the flush; `paths` maps the tool's path (tests point it at a fixture root).
Result run(platform::ToolRunner& runner, const platform::HostPaths& paths = platform::HostPaths::real());

} // namespace DnsCacheFlush

} // namespace zelvix
