#pragma once

#include "InternetSocketTable.h"

namespace zelvix::platform {

/// The socket table from the kernel's socket-diagnostics netlink dump (what `ss` reads), the
/// holders from each process's descriptor folder: no tool is run and no text is parsed.
class SockDiagSocketTable final : public InternetSocketTable
{
public:
    std::optional<std::vector<InternetSocket>> sockets() override;
};

} // namespace zelvix::platform
