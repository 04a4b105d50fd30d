#pragma once

#include "monitoring/GPUStats.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The graphics processor's figures of a memory sample. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a field the sample did not fill is null).
class DashboardGpuItem
{
    Q_GADGET
    /// False for the default value: the sample has no such figures.
    Q_PROPERTY(bool available READ available CONSTANT)
    QML_VALUE_TYPE(dashboardGpu)
    Q_PROPERTY(double allocatedMemoryBytes READ allocatedMemoryBytes CONSTANT)
    Q_PROPERTY(double inUseMemoryBytes READ inUseMemoryBytes CONSTANT)
    Q_PROPERTY(double deviceUtilizationPercent READ deviceUtilizationPercent CONSTANT)
    Q_PROPERTY(double rendererUtilizationPercent READ rendererUtilizationPercent CONSTANT)
    Q_PROPERTY(double tilerUtilizationPercent READ tilerUtilizationPercent CONSTANT)

public:
    DashboardGpuItem() = default;
    explicit DashboardGpuItem(GPUStats record) : m_record(std::move(record)), m_available(true) {}

    const GPUStats& record() const { return m_record; }
    bool available() const { return m_available; }

    double allocatedMemoryBytes() const { return double(m_record.allocatedMemoryBytes); }
    double inUseMemoryBytes() const { return double(m_record.inUseMemoryBytes); }
    double deviceUtilizationPercent() const { return m_record.deviceUtilizationPercent; }
    double rendererUtilizationPercent() const { return m_record.rendererUtilizationPercent; }
    double tilerUtilizationPercent() const { return m_record.tilerUtilizationPercent; }

    friend bool operator==(const DashboardGpuItem&, const DashboardGpuItem&) = default;

private:
    GPUStats m_record;
    bool m_available = false;
};

} // namespace zelvix
