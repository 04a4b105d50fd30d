#pragma once

#include "monitoring/ProcessMemorySnapshot.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One process of a memory category in the memory-pressure diagnosis. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53).
class DashboardMemorySnapshotItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardMemorySnapshot)
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(double memoryBytes READ memoryBytes CONSTANT)
    Q_PROPERTY(bool isSystemCritical READ isSystemCritical CONSTANT)
    Q_PROPERTY(bool isDevOrAI READ isDevOrAI CONSTANT)

public:
    DashboardMemorySnapshotItem() = default;
    explicit DashboardMemorySnapshotItem(ProcessMemorySnapshot record) : m_record(std::move(record)) {}

    const ProcessMemorySnapshot& record() const { return m_record; }

    int id() const { return m_record.id; }
    QString name() const { return m_record.name; }
    double memoryBytes() const { return double(m_record.memoryBytes); }
    bool isSystemCritical() const { return m_record.isSystemCritical; }
    bool isDevOrAI() const { return m_record.isDevOrAI; }

    friend bool operator==(const DashboardMemorySnapshotItem&, const DashboardMemorySnapshotItem&) = default;

private:
    ProcessMemorySnapshot m_record;
};

} // namespace zelvix
