#pragma once

#include "OptionalNumber.h"
#include "ProcessTable.h"
#include "monitoring/ProcessInfoEntry.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One sampled process as QML holds it: the entry itself, read through properties named like
/// its fields (byte counts as numbers, exact up to 2^53; a figure the sample may lack is an
/// `optionalNumber`), with `canTerminate` beside them. The process actions take it back as it came, so
/// the start time they check is the one that was shown.
class DashboardProcessItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardProcess)
    Q_PROPERTY(int id READ id)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(double cpuPercent READ cpuPercent)
    Q_PROPERTY(double memoryPercent READ memoryPercent)
    Q_PROPERTY(double memoryBytes READ memoryBytes)
    Q_PROPERTY(zelvix::OptionalNumber physicalFootprintBytes READ physicalFootprintBytes)
    Q_PROPERTY(zelvix::OptionalNumber residentBytes READ residentBytes)
    Q_PROPERTY(double diskReadBytes READ diskReadBytes)
    Q_PROPERTY(double diskWriteBytes READ diskWriteBytes)
    Q_PROPERTY(QString cpuTime READ cpuTime)
    Q_PROPERTY(int threadCount READ threadCount)
    Q_PROPERTY(bool isPaused READ isPaused)
    Q_PROPERTY(double memoryGrowthBytes READ memoryGrowthBytes)
    Q_PROPERTY(bool isLeakSuspect READ isLeakSuspect)
    Q_PROPERTY(bool isZombie READ isZombie)
    Q_PROPERTY(bool isUnresponsive READ isUnresponsive)
    Q_PROPERTY(int parentPid READ parentPid)
    Q_PROPERTY(bool isEfficiencyMode READ isEfficiencyMode)
    Q_PROPERTY(QString executablePath READ executablePath)
    Q_PROPERTY(int openFileCount READ openFileCount)
    Q_PROPERTY(int openSocketCount READ openSocketCount)
    Q_PROPERTY(int totalFdCount READ totalFdCount)
    Q_PROPERTY(int nicePriority READ nicePriority)
    Q_PROPERTY(double startTime READ startTime)
    Q_PROPERTY(zelvix::OptionalNumber ownerUid READ ownerUid)
    Q_PROPERTY(bool isKernelThread READ isKernelThread)
    Q_PROPERTY(bool canTerminate READ canTerminate)

public:
    DashboardProcessItem() = default;
    explicit DashboardProcessItem(ProcessInfoEntry entry) : m_entry(std::move(entry)) {}
    /// The inspector's row: the entry with the descriptors read for it as it opened, absent
    /// when they could not be read.
    DashboardProcessItem(ProcessInfoEntry entry, std::optional<platform::DescriptorCounts> descriptors)
        : m_entry(std::move(entry)), m_descriptors(descriptors)
    {
    }

    const ProcessInfoEntry& entry() const { return m_entry; }
    /// The descriptors read for the inspector; absent for a list's row (which carries none)
    /// and when the process ended or its descriptors could not be listed.
    const std::optional<platform::DescriptorCounts>& descriptors() const { return m_descriptors; }

    int id() const { return m_entry.id; }
    QString name() const { return m_entry.name; }
    double cpuPercent() const { return m_entry.cpuPercent; }
    double memoryPercent() const { return m_entry.memoryPercent; }
    double memoryBytes() const { return double(m_entry.memoryBytes); }
    OptionalNumber physicalFootprintBytes() const { return OptionalNumber(m_entry.physicalFootprintBytes); }
    OptionalNumber residentBytes() const { return OptionalNumber(m_entry.residentBytes); }
    double diskReadBytes() const { return double(m_entry.diskReadBytes); }
    double diskWriteBytes() const { return double(m_entry.diskWriteBytes); }
    QString cpuTime() const { return m_entry.cpuTime; }
    int threadCount() const { return m_entry.threadCount; }
    bool isPaused() const { return m_entry.isPaused; }
    double memoryGrowthBytes() const { return double(m_entry.memoryGrowthBytes); }
    bool isLeakSuspect() const { return m_entry.isLeakSuspect; }
    bool isZombie() const { return m_entry.isZombie; }
    bool isUnresponsive() const { return m_entry.isUnresponsive; }
    int parentPid() const { return m_entry.parentPid; }
    bool isEfficiencyMode() const { return m_entry.isEfficiencyMode; }
    /// Empty when the sample did not read it.
    QString executablePath() const { return m_entry.executablePath.value_or(QString()); }
    int openFileCount() const { return m_entry.openFileCount; }
    int openSocketCount() const { return m_entry.openSocketCount; }
    int totalFdCount() const { return m_entry.totalFdCount; }
    int nicePriority() const { return m_entry.nicePriority; }
    double startTime() const { return double(m_entry.startTime); }
    OptionalNumber ownerUid() const { return OptionalNumber(m_entry.ownerUid); }
    bool isKernelThread() const { return m_entry.isKernelThread; }
    bool canTerminate() const { return m_entry.canTerminate(); }

    friend bool operator==(const DashboardProcessItem&, const DashboardProcessItem&) = default;

private:
    ProcessInfoEntry m_entry;
    std::optional<platform::DescriptorCounts> m_descriptors;
};

} // namespace zelvix
