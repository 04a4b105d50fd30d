#pragma once

#include "InternetSocket.h"

#include <optional>
#include <vector>

namespace zelvix::platform {

/// Every TCP and UDP socket of this network namespace, each with the processes holding it.
/// Only processes the caller may inspect are named; sockets no visible process holds are
/// left out. Blocking; any thread.
class InternetSocketTable
{
public:
    virtual ~InternetSocketTable() = default;
    /// Ordered by process, then by socket; absent when the kernel refused the query.
    virtual std::optional<std::vector<InternetSocket>> sockets() = 0;

    static InternetSocketTable& system();
};

} // namespace zelvix::platform
