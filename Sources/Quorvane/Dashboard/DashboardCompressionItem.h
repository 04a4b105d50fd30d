#pragma once

#include "monitoring/HardwareCompressionStats.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The memory compressor's figures of a memory sample. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a field the sample did not fill is null).
class DashboardCompressionItem
{
    Q_GADGET
    /// False for the default value: the sample has no such figures.
    Q_PROPERTY(bool available READ available CONSTANT)
    QML_VALUE_TYPE(dashboardCompression)
    Q_PROPERTY(double compressedBytes READ compressedBytes CONSTANT)
    Q_PROPERTY(double uncompressedBytes READ uncompressedBytes CONSTANT)
    Q_PROPERTY(double ratio READ ratio CONSTANT)
    Q_PROPERTY(double savedBytes READ savedBytes CONSTANT)

public:
    DashboardCompressionItem() = default;
    explicit DashboardCompressionItem(HardwareCompressionStats record) : m_record(std::move(record)), m_available(true) {}

    const HardwareCompressionStats& record() const { return m_record; }
    bool available() const { return m_available; }

    double compressedBytes() const { return double(m_record.compressedBytes); }
    double uncompressedBytes() const { return double(m_record.uncompressedBytes); }
    double ratio() const { return m_record.ratio; }
    double savedBytes() const { return double(m_record.savedBytes); }

    friend bool operator==(const DashboardCompressionItem&, const DashboardCompressionItem&) = default;

private:
    HardwareCompressionStats m_record;
    bool m_available = false;
};

} // namespace zelvix
