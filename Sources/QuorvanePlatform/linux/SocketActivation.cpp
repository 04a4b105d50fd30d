#include "SocketActivation.h"

#include <systemd/sd-daemon.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelvix::platform::SocketActivation {

int takeListeningSocket()
{
    // Unsets LISTEN_PID, LISTEN_FDS and LISTEN_FDNAMES, so no child sees them.
    const int count = sd_listen_fds(1);
    if (count < 1)
        return -1;
    const int descriptor = SD_LISTEN_FDS_START;
    for (int extra = descriptor + 1; extra < descriptor + count; ++extra)
        ::close(extra);
    if (sd_is_socket_unix(descriptor, SOCK_SEQPACKET, 1, nullptr, 0) <= 0) {
        ::close(descriptor);
        return -1;
    }
    ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    return descriptor;
}

} // namespace zelvix::platform::SocketActivation
