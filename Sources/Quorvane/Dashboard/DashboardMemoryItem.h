/*
 * Presents one memory sample to QML as an immutable value. The record and its availability flag
 * are set together at construction, and the getters convert on each read: integer counts to
 * double, optional figures to OptionalNumber, the pressure level to text, and the nested graphics
 * and compression records to their own item types. Absence is thus expressed at two levels, for
 * the whole sample and for single parts of it.
 */
#pragma once

#include "DashboardCompressionItem.h"
#include "DashboardGpuItem.h"
#include "monitoring/MemoryPressureLevel.h"
#include "monitoring/MemoryStats.h"
#include "OptionalNumber.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// A memory sample. QML reads the record through properties named like its fields (byte counts
/// as numbers, exact up to 2^53); a figure the sample may lack is an `optionalNumber`, and
/// `gpuStats` and `compressionStats` are values whose `available` says whether the sample has them.
class DashboardMemoryItem
{
    // A gadget has no signals, which fits the CONSTANT properties: QML sees new figures only when
    // the whole value is replaced by another item.
    Q_GADGET
    QML_VALUE_TYPE(dashboardMemory)
    /// False while there is no sample (the default value); the other members then read as zero.
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(double totalBytes READ totalBytes CONSTANT)
    Q_PROPERTY(double availableBytes READ availableBytes CONSTANT)
    Q_PROPERTY(double freeBytes READ freeBytes CONSTANT)
    Q_PROPERTY(double inactiveBytes READ inactiveBytes CONSTANT)
    Q_PROPERTY(double activeBytes READ activeBytes CONSTANT)
    Q_PROPERTY(double wiredBytes READ wiredBytes CONSTANT)
    Q_PROPERTY(double compressedBytes READ compressedBytes CONSTANT)
    Q_PROPERTY(double appMemoryBytes READ appMemoryBytes CONSTANT)
    Q_PROPERTY(zelvix::OptionalNumber swapUsedBytes READ swapUsedBytes CONSTANT)
    Q_PROPERTY(zelvix::OptionalNumber swapTotalBytes READ swapTotalBytes CONSTANT)
    Q_PROPERTY(double pageIns READ pageIns CONSTANT)
    Q_PROPERTY(double pageOuts READ pageOuts CONSTANT)
    Q_PROPERTY(QString pressureLevel READ pressureLevel CONSTANT)
    Q_PROPERTY(zelvix::DashboardGpuItem gpuStats READ gpuStats CONSTANT)
    Q_PROPERTY(zelvix::DashboardCompressionItem compressionStats READ compressionStats CONSTANT)
    Q_PROPERTY(double fileCacheBytes READ fileCacheBytes CONSTANT)
    Q_PROPERTY(double appHeapBytes READ appHeapBytes CONSTANT)
    Q_PROPERTY(double purgeableBytes READ purgeableBytes CONSTANT)
    Q_PROPERTY(zelvix::OptionalNumber reclaimableBytes READ reclaimableBytes CONSTANT)

public:
    DashboardMemoryItem() = default;
    explicit DashboardMemoryItem(MemoryStats record) : m_record(std::move(record)), m_available(true) {}
    // With nullopt the record is value-initialised and the flag is false, so the getters stay
    // callable without a sample.
    explicit DashboardMemoryItem(const std::optional<MemoryStats>& record) : m_record(record.value_or(MemoryStats{})), m_available(record.has_value()) {}

    // The reference points into this item and must not be kept beyond it. Without a sample it
    // still refers to a record, so check available() first or use optionalRecord().
    const MemoryStats& record() const { return m_record; }
    bool available() const { return m_available; }
    std::optional<MemoryStats> optionalRecord() const { return m_available ? std::optional<MemoryStats>(m_record) : std::nullopt; }

    // QML numbers are doubles, hence the cast. 16 GiB, 17179869184 bytes, passes through exactly,
    // whereas 2^53 + 1 would round to 2^53.
    double totalBytes() const { return double(m_record.totalBytes); }
    double availableBytes() const { return double(m_record.availableBytes); }
    double freeBytes() const { return double(m_record.freeBytes); }
    double inactiveBytes() const { return double(m_record.inactiveBytes); }
    double activeBytes() const { return double(m_record.activeBytes); }
    double wiredBytes() const { return double(m_record.wiredBytes); }
    double compressedBytes() const { return double(m_record.compressedBytes); }
    double appMemoryBytes() const { return double(m_record.appMemoryBytes); }
    // Kept optional so that QML can tell an unknown swap figure from a swap use of zero.
    OptionalNumber swapUsedBytes() const { return OptionalNumber(m_record.swapUsedBytes); }
    OptionalNumber swapTotalBytes() const { return OptionalNumber(m_record.swapTotalBytes); }
    double pageIns() const { return double(m_record.pageIns); }
    double pageOuts() const { return double(m_record.pageOuts); }
    QString pressureLevel() const { return MemoryPressureLevels::rawValue(m_record.pressureLevel); }
    // A missing graphics record becomes a default item whose available is false. QML can then read
    // gpuStats.available directly, with no null check; the compression getter follows the same
    // pattern.
    DashboardGpuItem gpuStats() const { return m_record.gpuStats ? DashboardGpuItem(*m_record.gpuStats) : DashboardGpuItem(); }
    DashboardCompressionItem compressionStats() const { return m_record.compressionStats ? DashboardCompressionItem(*m_record.compressionStats) : DashboardCompressionItem(); }
    double fileCacheBytes() const { return double(m_record.fileCacheBytes); }
    double appHeapBytes() const { return double(m_record.appHeapBytes); }
    double purgeableBytes() const { return double(m_record.purgeableBytes); }
    OptionalNumber reclaimableBytes() const { return OptionalNumber(m_record.reclaimableBytes); }

    // Equality covers the flag too, so an empty item never equals one built from a sample, even if
    // their records match.
    friend bool operator==(const DashboardMemoryItem&, const DashboardMemoryItem&) = default;

private:
    MemoryStats m_record;
    bool m_available = false;
};

} // namespace zelvix
