#pragma once

#include <sys/types.h>

namespace zelvix::platform {

/// The identity the kernel recorded for the other end of a local socket, or for the
/// sender of one packet. It cannot be forged by an unprivileged process.
struct PeerCredentials
{
    pid_t pid = 0;
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);

    bool operator==(const PeerCredentials&) const = default;
};

} // namespace zelvix::platform
