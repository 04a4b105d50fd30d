#pragma once

#include "monitoring/DiskStats.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// A disk sample of the start-up volume. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a field the sample did not fill is null).
class DashboardDiskItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardDisk)
    /// False while there is no sample (the default value); the other members then read as zero.
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(double availableBytes READ availableBytes CONSTANT)
    Q_PROPERTY(double totalBytes READ totalBytes CONSTANT)

public:
    DashboardDiskItem() = default;
    explicit DashboardDiskItem(DiskStats record) : m_record(std::move(record)), m_available(true) {}
    explicit DashboardDiskItem(const std::optional<DiskStats>& record) : m_record(record.value_or(DiskStats{})), m_available(record.has_value()) {}

    const DiskStats& record() const { return m_record; }
    bool available() const { return m_available; }
    std::optional<DiskStats> optionalRecord() const { return m_available ? std::optional<DiskStats>(m_record) : std::nullopt; }

    double availableBytes() const { return double(m_record.availableBytes); }
    double totalBytes() const { return double(m_record.totalBytes); }

    friend bool operator==(const DashboardDiskItem&, const DashboardDiskItem&) = default;

private:
    DiskStats m_record;
    bool m_available = false;
};

} // namespace zelvix
