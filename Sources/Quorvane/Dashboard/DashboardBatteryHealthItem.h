/*
 * Wraps one battery-health sample as an immutable Qt value type that QML can read. A constructor
 * fixes the record and the flag saying whether there was a sample; there are no setters, so a new
 * sample means a new item. The getters forward to the stored record, and C++ code can take it back
 * whole, with or without the flag folded in.
 */
#pragma once

#include "monitoring/BatteryHealth.h"

#include "OptionalNumber.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// A battery-health reading. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a figure the sample may lack is an `optionalNumber`).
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
    Q_PROPERTY(zelvix::OptionalNumber temperatureCelsius READ temperatureCelsius CONSTANT)
    Q_PROPERTY(int designCapacityMAh READ designCapacityMAh CONSTANT)
    Q_PROPERTY(int maxCapacityMAh READ maxCapacityMAh CONSTANT)
    Q_PROPERTY(zelvix::OptionalNumber amperageMA READ amperageMA CONSTANT)
    Q_PROPERTY(zelvix::OptionalNumber voltageMV READ voltageMV CONSTANT)
    Q_PROPERTY(bool isOnAC READ isOnAC CONSTANT)

public:
    DashboardBatteryHealthItem() = default;
    explicit DashboardBatteryHealthItem(BatteryHealth record) : m_record(std::move(record)), m_available(true) {}
    // An empty optional stores a value-initialised record with the flag false; a filled one stores
    // its value with the flag true. The getters can therefore read the record without checking
    // first.
    explicit DashboardBatteryHealthItem(const std::optional<BatteryHealth>& record) : m_record(record.value_or(BatteryHealth{})), m_available(record.has_value()) {}

    const BatteryHealth& record() const { return m_record; }
    bool available() const { return m_available; }
    // Reverses the optional constructor: nullopt in gives nullopt out. Prefer this to record()
    // where a missing sample must not pass for a reading of zeros.
    std::optional<BatteryHealth> optionalRecord() const { return m_available ? std::optional<BatteryHealth>(m_record) : std::nullopt; }

    QString health() const { return m_record.health; }
    QString condition() const { return m_record.condition; }
    int cycleCount() const { return m_record.cycleCount; }
    int designCycleCount() const { return m_record.designCycleCount; }
    OptionalNumber temperatureCelsius() const { return OptionalNumber(m_record.temperatureCelsius); }
    int designCapacityMAh() const { return m_record.designCapacityMAh; }
    int maxCapacityMAh() const { return m_record.maxCapacityMAh; }
    OptionalNumber amperageMA() const { return OptionalNumber(m_record.amperageMA); }
    OptionalNumber voltageMV() const { return OptionalNumber(m_record.voltageMV); }
    bool isOnAC() const { return m_record.isOnAC; }

    // Compares the flag as well as the record, so a real sample whose fields are all zero still
    // differs from no sample.
    friend bool operator==(const DashboardBatteryHealthItem&, const DashboardBatteryHealthItem&) = default;

private:
    BatteryHealth m_record;
    bool m_available = false;
};

} // namespace zelvix
