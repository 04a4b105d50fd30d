#pragma once

#include "WiFiInterfaceReader.h"

#include <atomic>

namespace zelvix::platform {

/// Answers a fixed link (or no Wi-Fi interface) and counts the reads, for tests.
class FakeWiFiInterfaceReader final : public WiFiInterfaceReader
{
public:
    explicit FakeWiFiInterfaceReader(std::optional<WiFiInterfaceState> state = std::nullopt)
        : state(std::move(state))
    {
    }
    std::optional<WiFiInterfaceState> defaultInterface() override
    {
        ++reads;
        return state;
    }

    std::optional<WiFiInterfaceState> state;
    std::atomic<int> reads{0};
};

} // namespace zelvix::platform
