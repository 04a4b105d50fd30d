#pragma once

#include "BatteryStats.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A battery sample. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a field the sample did not fill is null).
class DashboardBatteryItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardBattery)
    Q_PROPERTY(int percentage READ percentage CONSTANT)
    Q_PROPERTY(bool isCharging READ isCharging CONSTANT)
    Q_PROPERTY(QVariant minutesRemaining READ minutesRemaining CONSTANT)

public:
    DashboardBatteryItem() = default;
    explicit DashboardBatteryItem(BatteryStats record) : m_record(std::move(record)) {}

    const BatteryStats& record() const { return m_record; }

    int percentage() const { return m_record.percentage; }
    bool isCharging() const { return m_record.isCharging; }
    QVariant minutesRemaining() const { return m_record.minutesRemaining ? QVariant(double(*m_record.minutesRemaining)) : QVariant(); }

    friend bool operator==(const DashboardBatteryItem&, const DashboardBatteryItem&) = default;

private:
    BatteryStats m_record;
};

} // namespace zelvix
