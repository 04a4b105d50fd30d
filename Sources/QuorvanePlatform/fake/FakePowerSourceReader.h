#pragma once

#include "PowerSourceReader.h"

namespace zelvix::platform {

/// Power-source dictionaries set by a test.
class FakePowerSourceReader final : public PowerSourceReader
{
public:
    std::optional<std::vector<QVariantMap>> sources;
    std::optional<QVariantMap> controller;

    std::optional<std::vector<QVariantMap>> powerSources() override { return sources; }
    std::optional<QVariantMap> batteryControllerProperties() override { return controller; }
};

} // namespace zelvix::platform
