#pragma once

#include <QStringList>

#include <optional>

namespace zelvix::platform {

/// The system's name-resolution service (its resolver list and its cache). Blocking; any
/// thread.
class NameResolverService
{
public:
    virtual ~NameResolverService() = default;

    /// The resolver addresses the service uses, in its order; absent without the service.
    virtual std::optional<QStringList> dnsServers() = 0;
    /// Empties the service's cache; true only when the service answered without error.
    virtual bool flushCaches() = 0;

    static NameResolverService& system();
};

} // namespace zelvix::platform
