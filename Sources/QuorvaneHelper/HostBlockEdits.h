#pragma once

#include "HelperHost.h"
#include "OperationOutcome.h"

namespace zelvix {

/// The network blocker's changes as root, each from checked values only: the hosts file's
/// block lines (`HostsFileBlockLines`) and the application's packet-filter table
/// (`AddressBlockTable`). No shell: the file is rewritten by the daemon itself and nft gets
/// its transaction on standard input.
namespace HostBlockEdits {

/// Appends the block line of `host` to "/etc/hosts" (an entry `BlockableHosts` accepts,
/// given as accepted).
OperationOutcome blockHost(const HelperHost& host, const QString& entry);
/// Removes every block line of `host` from "/etc/hosts".
OperationOutcome unblockHost(const HelperHost& host, const QString& entry);
/// Makes the table hold exactly `addresses` (`AddressBlockTable::request` form).
OperationOutcome setBlockedAddresses(const HelperHost& host, const QString& addresses);

} // namespace HostBlockEdits

} // namespace zelvix
