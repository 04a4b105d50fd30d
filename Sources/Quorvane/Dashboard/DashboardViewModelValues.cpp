#include "DashboardValues.h"
#include "DashboardViewModel.h"

#include <QtNumeric>

namespace zelvix {

// What QML reads: the published values converted by DashboardValues.

DashboardMemoryItem DashboardViewModel::memoryValue() const { return DashboardMemoryItem(m_memory); }
DashboardDiskItem DashboardViewModel::diskValue() const { return DashboardDiskItem(m_disk); }
DashboardBatteryItem DashboardViewModel::batteryValue() const { return DashboardBatteryItem(m_battery); }
DashboardBatteryHealthItem DashboardViewModel::batteryHealthValue() const { return DashboardBatteryHealthItem(m_batteryHealth); }
QList<DashboardFanItem> DashboardViewModel::fansValue() const { return DashboardValues::fans(m_fans); }
DashboardCPUItem DashboardViewModel::cpuValue() const { return DashboardCPUItem(m_cpu); }
QString DashboardViewModel::thermalLevelValue() const { return DashboardValues::thermalLevel(m_thermalLevel); }

double DashboardViewModel::cpuTemperatureCelsiusValue() const
{
    return m_cpuTemperatureCelsius.value_or(qQNaN());
}

DashboardNetworkItem DashboardViewModel::networkValue() const { return DashboardNetworkItem(m_network); }
double DashboardViewModel::uptimeSecondsValue() const { return m_uptimeSeconds.value_or(qQNaN()); }

DashboardRamPressureItem DashboardViewModel::ramPressureDiagnosticsValue() const
{
    return DashboardRamPressureItem(m_ramPressureDiagnostics);
}

QList<int> DashboardViewModel::unresponsiveProcessIDsValue() const
{
    return DashboardValues::ids(m_unresponsiveProcessIDs);
}

QList<DashboardProcessItem> DashboardViewModel::unresponsiveProcessesValue() const
{
    return DashboardValues::processes(m_unresponsiveProcesses);
}

QList<int> DashboardViewModel::ignoredUnresponsivePIDsValue() const
{
    return DashboardValues::ids(m_ignoredUnresponsivePIDs);
}

QList<int> DashboardViewModel::restartingProcessIDsValue() const { return DashboardValues::ids(m_restartingProcessIDs); }
QList<int> DashboardViewModel::pausedProcessIDsValue() const { return DashboardValues::ids(m_pausedProcessIDs); }

QString DashboardViewModel::processSortModeValue() const
{
    return m_processSortMode == ProcessSortMode::cpu ? QStringLiteral("cpu") : QStringLiteral("memory");
}

void DashboardViewModel::setProcessSortModeValue(const QString& mode)
{
    if (mode == QLatin1String("cpu"))
        setProcessSortMode(ProcessSortMode::cpu);
    else if (mode == QLatin1String("memory"))
        setProcessSortMode(ProcessSortMode::memory);
}

QList<double> DashboardViewModel::memoryHistoryValue() const { return DashboardValues::history(m_memoryHistory); }
QList<double> DashboardViewModel::cpuHistoryValue() const { return DashboardValues::history(m_cpuHistory); }
QList<double> DashboardViewModel::cpuUserHistoryValue() const { return DashboardValues::history(m_cpuUserHistory); }
QList<double> DashboardViewModel::cpuSystemHistoryValue() const { return DashboardValues::history(m_cpuSystemHistory); }
QList<double> DashboardViewModel::networkHistoryValue() const { return DashboardValues::history(m_networkHistory); }

QStringList DashboardViewModel::runningActionsValue() const
{
    QList<ActionKey> keys(m_runningActions.cbegin(), m_runningActions.cend());
    std::sort(keys.begin(), keys.end());
    QStringList names;
    for (ActionKey key : keys)
        names << actionKeyName(key);
    return names;
}

QVariant DashboardViewModel::lastActionMessageValue() const { return DashboardValues::optionalText(m_lastActionMessage); }

void DashboardViewModel::setLastActionMessageValue(const QVariant& message)
{
    if (message.isNull() || !message.isValid())
        setLastActionMessage(std::nullopt);
    else
        setLastActionMessage(message.toString());
}

QVariant DashboardViewModel::lastPurgeFreedTextValue() const
{
    return DashboardValues::optionalText(m_lastPurgeFreedText);
}

} // namespace zelvix
