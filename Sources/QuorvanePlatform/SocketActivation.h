#pragma once

namespace zelvix::platform {

/// Sockets handed to this process by the service manager that started it.
namespace SocketActivation {

/// The first listening socket passed to this process, or -1 when it was not started
/// that way. The variables that describe the passed sockets are removed from the
/// environment so no child process sees them.
int takeListeningSocket();

} // namespace SocketActivation

} // namespace zelvix::platform
