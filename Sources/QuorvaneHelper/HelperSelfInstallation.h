#pragma once

#include "HelperHost.h"
#include "HelperInstallation.h"
#include "HelperResponse.h"
#include "OperationOutcome.h"

#include <QByteArray>

namespace zelvix {

/// The daemon laying itself out as the service, and removing that again, run as root once
/// (`HelperInstallation`). No shell and no file of the caller's is read: the executable copied
/// is the very one running (`/proc/self/exe`, whatever its path names meanwhile), and the units
/// and the policy are the ones this executable was built with. Every file is written beside its
/// place under a temporary name, given to root with its mode and renamed into place.
///
/// What the system's package installed is never touched: with the package's socket unit present
/// both operations are refused, and a removal also keeps every path the package's file list
/// (`/var/lib/dpkg/info/zelvix.list`) names.
namespace HelperSelfInstallation {

/// The units and the policy compiled into this executable.
struct CarriedFiles
{
    QByteArray socketUnit;
    QByteArray serviceUnit;
    QByteArray policy;

    static const CarriedFiles& compiledIn();
};

/// Stops the application's own units (a re-installation), lays out the executable behind
/// `ownExecutable` (an open descriptor of it), the units and the policy; gives the
/// application's executable to root, readable by root alone (0711, which the daemon requires);
/// records it as the trusted application; reloads the service manager and starts the socket.
/// `applicationExecutable` must be a clean absolute path of a regular file ".../MacOS/Quorvane".
OperationOutcome install(const HelperHost& host, const QString& applicationExecutable, int ownExecutable,
                         const CarriedFiles& files = CarriedFiles::compiledIn());
/// Stops and disables the units, then removes what `install` laid (the record last).
OperationOutcome uninstall(const HelperHost& host);

/// The one-shot answer to `input` (the application's executable on one line, for `install`).
HelperResponse serve(const HelperHost& host, HelperInstallation::Operation operation, const QByteArray& input);

} // namespace HelperSelfInstallation

} // namespace zelvix
