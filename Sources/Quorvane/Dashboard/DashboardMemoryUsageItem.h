/*
 * Wraps one category of the memory diagnosis for QML, holding the record and converting it as it
 * is read. The category becomes text and an icon name through the shared category helpers, and its
 * processes become a list of snapshot items. Unlike the sample items, it carries no availability
 * flag, so a default item is not marked as empty.
 */
#pragma once

#include "monitoring/CategorizedMemoryUsage.h"
#include "DashboardMemorySnapshotItem.h"
#include "dashboard/DashboardValueLists.h"
#include "monitoring/ProcessMemoryCategory.h"

#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One memory category of the memory-pressure diagnosis; `topProcesses` are `dashboardMemorySnapshot` values. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53).
class DashboardMemoryUsageItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardMemoryUsage)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QString iconName READ iconName CONSTANT)
    Q_PROPERTY(double totalBytes READ totalBytes CONSTANT)
    Q_PROPERTY(int processCount READ processCount CONSTANT)
    Q_PROPERTY(QList<zelvix::DashboardMemorySnapshotItem> topProcesses READ topProcesses CONSTANT)

public:
    DashboardMemoryUsageItem() = default;
    explicit DashboardMemoryUsageItem(CategorizedMemoryUsage record) : m_record(std::move(record)) {}

    const CategorizedMemoryUsage& record() const { return m_record; }

    QString id() const { return m_record.id(); }
    // Text and icon both derive from the one stored category, so the two cannot disagree.
    QString category() const { return ProcessMemoryCategories::rawValue(m_record.category); }
    QString iconName() const { return ProcessMemoryCategories::iconName(m_record.category); }
    double totalBytes() const { return double(m_record.totalBytes); }
    int processCount() const { return m_record.processCount; }
    // Returns a list by value, wrapping the stored snapshots on each read; code that needs it
    // repeatedly should keep the result.
    QList<DashboardMemorySnapshotItem> topProcesses() const { return listOf<DashboardMemorySnapshotItem>(m_record.topProcesses); }

    friend bool operator==(const DashboardMemoryUsageItem&, const DashboardMemoryUsageItem&) = default;

private:
    CategorizedMemoryUsage m_record;
};

} // namespace zelvix
