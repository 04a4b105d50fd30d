#pragma once

#include "monitoring/BatteryStats.h"

#include "OptionalNumber.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// A battery sample. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a figure the sample may lack is an `optionalNumber`).
class DashboardBatteryItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardBattery)
    /// False while there is no sample (the default value); the other members then read as zero.
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(int percentage READ percentage CONSTANT)
    Q_PROPERTY(bool isCharging READ isCharging CONSTANT)
    Q_PROPERTY(zelvix::OptionalNumber minutesRemaining READ minutesRemaining CONSTANT)

public:
    DashboardBatteryItem() = default;
    explicit DashboardBatteryItem(BatteryStats record) : m_record(std::move(record)), m_available(true) {}
    explicit DashboardBatteryItem(const std::optional<BatteryStats>& record) : m_record(record.value_or(BatteryStats{})), m_available(record.has_value()) {}

    const BatteryStats& record() const { return m_record; }
    bool available() const { return m_available; }
    std::optional<BatteryStats> optionalRecord() const { return m_available ? std::optional<BatteryStats>(m_record) : std::nullopt; }

    int percentage() const { return m_record.percentage; }
    bool isCharging() const { return m_record.isCharging; }
    OptionalNumber minutesRemaining() const { return OptionalNumber(m_record.minutesRemaining); }

    friend bool operator==(const DashboardBatteryItem&, const DashboardBatteryItem&) = default;

private:
    BatteryStats m_record;
    bool m_available = false;
};

} // namespace zelvix
