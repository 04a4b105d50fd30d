#pragma once

namespace zelvix::platform {

/// What this run may look at of other users' processes. Any thread.
namespace ProcessVisibility {

/// Whether every user's processes can be read (their programs, mappings, environments and
/// sockets); otherwise those of other users are not examined.
bool seesEveryUser();

} // namespace ProcessVisibility

} // namespace zelvix::platform
