#pragma once

#include "NameResolverService.h"

#include <atomic>

namespace zelvix::platform {

/// A resolver service set by a test; counts flushes.
class FakeNameResolverService final : public NameResolverService
{
public:
    std::optional<QStringList> servers;
    bool flushAnswers = true;
    std::atomic<int> flushes{0};

    std::optional<QStringList> dnsServers() override { return servers; }
    bool flushCaches() override
    {
        ++flushes;
        return flushAnswers;
    }
};

} // namespace zelvix::platform
