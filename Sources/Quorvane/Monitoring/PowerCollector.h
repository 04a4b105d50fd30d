#pragma once

#include "BatteryHealth.h"
#include "BatteryStats.h"

#include <QVariantMap>

#include <optional>

namespace zelvix {

namespace platform {
class PowerSourceReader;
}

/// The battery collectors over the power-source descriptions. Stateless; thread-safe;
/// blocking.
class PowerCollector
{
public:
    explicit PowerCollector(platform::PowerSourceReader& reader);

    /// The collector over this machine's power sources.
    static PowerCollector& shared();

    std::optional<BatteryStats> battery();
    std::optional<BatteryHealth> batteryHealth();

    /// A description value read as an integer: whole numbers only, absent otherwise.
    static std::optional<qint64> integerValue(const QVariantMap& map, const QString& key);

private:
    std::optional<QVariantMap> firstSource();

    platform::PowerSourceReader& m_reader;
};

} // namespace zelvix
