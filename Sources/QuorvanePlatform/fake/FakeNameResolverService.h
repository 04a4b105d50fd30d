#pragma once

#include "NameResolverService.h"

namespace zelvix::platform {

/// A resolver service set by a test.
class FakeNameResolverService final : public NameResolverService
{
public:
    std::optional<QStringList> servers;

    std::optional<QStringList> dnsServers() override { return servers; }
};

} // namespace zelvix::platform
