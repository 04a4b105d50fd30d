#pragma once

#include "HelperHost.h"
#include "OperationOutcome.h"

#include <QByteArray>

#include <functional>

namespace zelvix {

/// One change of the hosts file, whole or not at all, one at a time.
///
/// Edits are serialised twice: by a lock of the daemon's own threads and by `flock` on the
/// file, which every daemon, one-shot run and test writer of it takes (a writer that waited
/// while the file was replaced locks the new one). Where the file is no mount point it is
/// replaced: the new contents are written to a temporary file beside it, synced and renamed
/// over it. Where it is one (a file bound over itself, as a container or the helper's own
/// unit makes it) no rename can replace it, so it is rewritten in place under the lock; the
/// new contents are first kept in a journal in the daemon's state folder, and an edit that
/// finds a journal left by a writer that died meanwhile completes that one first. A reader
/// never sees NULs or a line that an answered edit removed.
namespace HostsFileEdit {

/// The journal of an in-place edit in progress (logical path).
inline const QString journalPath = QStringLiteral("/var/lib/zelvix/hosts-edit");
/// How a temporary file beside the hosts file begins; one left by a writer that died is
/// removed by the next edit.
inline constexpr char temporaryPrefix[] = ".hosts.zelvix-";

/// Applies `edit` to the file's contents; nothing is written when it changes nothing.
OperationOutcome apply(const HelperHost& host, const std::function<QByteArray(const QByteArray&)>& edit);

} // namespace HostsFileEdit

} // namespace zelvix
