#pragma once

#include "BatteryHealth.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// A battery-health reading. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a field the sample did not fill is null).
class DashboardBatteryHealthItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardBatteryHealth)
    /// False while there is no sample (the default value); the other members then read as zero.
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(QString health READ health CONSTANT)
    Q_PROPERTY(QString condition READ condition CONSTANT)
    Q_PROPERTY(int cycleCount READ cycleCount CONSTANT)
    Q_PROPERTY(int designCycleCount READ designCycleCount CONSTANT)
    Q_PROPERTY(QVariant temperatureCelsius READ temperatureCelsius CONSTANT)
    Q_PROPERTY(int designCapacityMAh READ designCapacityMAh CONSTANT)
    Q_PROPERTY(int maxCapacityMAh READ maxCapacityMAh CONSTANT)
    Q_PROPERTY(QVariant amperageMA READ amperageMA CONSTANT)
    Q_PROPERTY(QVariant voltageMV READ voltageMV CONSTANT)
    Q_PROPERTY(bool isOnAC READ isOnAC CONSTANT)

public:
    DashboardBatteryHealthItem() = default;
    explicit DashboardBatteryHealthItem(BatteryHealth record) : m_record(std::move(record)), m_available(true) {}
    explicit DashboardBatteryHealthItem(const std::optional<BatteryHealth>& record) : m_record(record.value_or(BatteryHealth{})), m_available(record.has_value()) {}

    const BatteryHealth& record() const { return m_record; }
    bool available() const { return m_available; }
    std::optional<BatteryHealth> optionalRecord() const { return m_available ? std::optional<BatteryHealth>(m_record) : std::nullopt; }

    QString health() const { return m_record.health; }
    QString condition() const { return m_record.condition; }
    int cycleCount() const { return m_record.cycleCount; }
    int designCycleCount() const { return m_record.designCycleCount; }
    QVariant temperatureCelsius() const { return m_record.temperatureCelsius ? QVariant(double(*m_record.temperatureCelsius)) : QVariant(); }
    int designCapacityMAh() const { return m_record.designCapacityMAh; }
    int maxCapacityMAh() const { return m_record.maxCapacityMAh; }
    QVariant amperageMA() const { return m_record.amperageMA ? QVariant(double(*m_record.amperageMA)) : QVariant(); }
    QVariant voltageMV() const { return m_record.voltageMV ? QVariant(double(*m_record.voltageMV)) : QVariant(); }
    bool isOnAC() const { return m_record.isOnAC; }

    friend bool operator==(const DashboardBatteryHealthItem&, const DashboardBatteryHealthItem&) = default;

private:
    BatteryHealth m_record;
    bool m_available = false;
};

} // namespace zelvix
