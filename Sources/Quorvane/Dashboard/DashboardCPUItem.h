#pragma once

#include "monitoring/CPUStats.h"

#include <QMetaType>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// A processor sample; `loadAverages` is [one, five, fifteen]. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a field the sample did not fill is null).
class DashboardCPUItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardCPU)
    /// False while there is no sample (the default value); the other members then read as zero.
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(double load READ load CONSTANT)
    Q_PROPERTY(double userFraction READ userFraction CONSTANT)
    Q_PROPERTY(double systemFraction READ systemFraction CONSTANT)
    Q_PROPERTY(double idleFraction READ idleFraction CONSTANT)
    Q_PROPERTY(int coreCount READ coreCount CONSTANT)
    Q_PROPERTY(int performanceCores READ performanceCores CONSTANT)
    Q_PROPERTY(int efficiencyCores READ efficiencyCores CONSTANT)
    Q_PROPERTY(QString brandString READ brandString CONSTANT)
    Q_PROPERTY(QList<double> loadAverages READ loadAverages CONSTANT)
    Q_PROPERTY(int totalProcesses READ totalProcesses CONSTANT)
    Q_PROPERTY(int totalThreads READ totalThreads CONSTANT)
    Q_PROPERTY(QList<double> coreLoads READ coreLoads CONSTANT)

public:
    DashboardCPUItem() = default;
    explicit DashboardCPUItem(CPUStats record) : m_record(std::move(record)), m_available(true) {}
    explicit DashboardCPUItem(const std::optional<CPUStats>& record) : m_record(record.value_or(CPUStats{})), m_available(record.has_value()) {}

    const CPUStats& record() const { return m_record; }
    bool available() const { return m_available; }
    std::optional<CPUStats> optionalRecord() const { return m_available ? std::optional<CPUStats>(m_record) : std::nullopt; }

    double load() const { return m_record.load; }
    double userFraction() const { return m_record.userFraction; }
    double systemFraction() const { return m_record.systemFraction; }
    double idleFraction() const { return m_record.idleFraction; }
    int coreCount() const { return m_record.coreCount; }
    int performanceCores() const { return m_record.performanceCores; }
    int efficiencyCores() const { return m_record.efficiencyCores; }
    QString brandString() const { return m_record.brandString; }
    QList<double> loadAverages() const { return {m_record.loadAverages.one, m_record.loadAverages.five, m_record.loadAverages.fifteen}; }
    int totalProcesses() const { return m_record.totalProcesses; }
    int totalThreads() const { return m_record.totalThreads; }
    QList<double> coreLoads() const { return m_record.coreLoads; }

    friend bool operator==(const DashboardCPUItem&, const DashboardCPUItem&) = default;

private:
    CPUStats m_record;
    bool m_available = false;
};

} // namespace zelvix
