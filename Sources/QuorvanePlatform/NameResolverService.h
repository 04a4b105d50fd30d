#pragma once

#include <QStringList>

#include <optional>

namespace zelvix::platform {

/// The system's name-resolution service: its resolver list (its cache is emptied by the
/// kit's `DnsCacheFlush`, the one flush of the product). Blocking; any thread.
class NameResolverService
{
public:
    virtual ~NameResolverService() = default;

    /// The resolver addresses the service uses, in its order; absent without the service.
    virtual std::optional<QStringList> dnsServers() = 0;

    static NameResolverService& system();
};

} // namespace zelvix::platform
