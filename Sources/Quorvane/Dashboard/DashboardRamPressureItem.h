/*
 * Wraps a memory-pressure record and a flag telling whether there was one, so that QML gets a
 * plain value where C++ has an optional. The getters read straight from the record, and
 * optionalRecord turns the pair back into the optional.
 */
#pragma once

#include "DashboardMemoryUsageItem.h"
#include "dashboard/DashboardValueLists.h"
#include "monitoring/RamPressureDiagnostics.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The memory-pressure diagnosis; `categorizedUsages` are `dashboardMemoryUsage` values. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53).
class DashboardRamPressureItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardRamPressure)
    /// False while there is no sample (the default value); the other members then read as zero.
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(int pressureScore READ pressureScore CONSTANT)
    Q_PROPERTY(QString statusGrade READ statusGrade CONSTANT)
    Q_PROPERTY(QList<zelvix::DashboardMemoryUsageItem> categorizedUsages READ categorizedUsages CONSTANT)
    Q_PROPERTY(double swapUsedBytes READ swapUsedBytes CONSTANT)
    Q_PROPERTY(double swapTotalBytes READ swapTotalBytes CONSTANT)
    Q_PROPERTY(QStringList recommendations READ recommendations CONSTANT)

public:
    DashboardRamPressureItem() = default;
    // A bare record always counts as a sample, even if its fields are all zero.
    explicit DashboardRamPressureItem(RamPressureDiagnostics record) : m_record(std::move(record)), m_available(true) {}
    // An empty optional leaves a default record with the flag false, so the getters need no check
    // of their own.
    explicit DashboardRamPressureItem(const std::optional<RamPressureDiagnostics>& record) : m_record(record.value_or(RamPressureDiagnostics{})), m_available(record.has_value()) {}

    const RamPressureDiagnostics& record() const { return m_record; }
    bool available() const { return m_available; }
    // Reverses the optional constructor: empty in gives empty out, never a default record posing
    // as a sample.
    std::optional<RamPressureDiagnostics> optionalRecord() const { return m_available ? std::optional<RamPressureDiagnostics>(m_record) : std::nullopt; }

    int pressureScore() const { return m_record.pressureScore; }
    QString statusGrade() const { return m_record.statusGrade; }
    QList<DashboardMemoryUsageItem> categorizedUsages() const { return listOf<DashboardMemoryUsageItem>(m_record.categorizedUsages); }
    double swapUsedBytes() const { return double(m_record.swapUsedBytes); }
    double swapTotalBytes() const { return double(m_record.swapTotalBytes); }
    QStringList recommendations() const { return m_record.recommendations; }

    // Compares the flag along with the record, so an absent sample differs from a present one
    // whose fields are all defaults.
    friend bool operator==(const DashboardRamPressureItem&, const DashboardRamPressureItem&) = default;

private:
    RamPressureDiagnostics m_record;
    bool m_available = false;
};

} // namespace zelvix
