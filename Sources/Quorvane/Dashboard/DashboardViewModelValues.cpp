#include "DashboardValues.h"
#include "DashboardViewModel.h"

namespace zelvix {

// What QML reads: the published values converted by DashboardValues.

QVariant DashboardViewModel::memoryValue() const { return DashboardValues::memory(m_memory); }
QVariant DashboardViewModel::diskValue() const { return DashboardValues::disk(m_disk); }
QVariant DashboardViewModel::batteryValue() const { return DashboardValues::battery(m_battery); }
QVariant DashboardViewModel::batteryHealthValue() const { return DashboardValues::batteryHealth(m_batteryHealth); }
QVariantList DashboardViewModel::fansValue() const { return DashboardValues::fans(m_fans); }
QVariant DashboardViewModel::cpuValue() const { return DashboardValues::cpu(m_cpu); }
QString DashboardViewModel::thermalLevelValue() const { return DashboardValues::thermalLevel(m_thermalLevel); }

QVariant DashboardViewModel::cpuTemperatureCelsiusValue() const
{
    return DashboardValues::optionalNumber(m_cpuTemperatureCelsius);
}

QVariant DashboardViewModel::networkValue() const { return DashboardValues::network(m_network); }
QVariant DashboardViewModel::uptimeSecondsValue() const { return DashboardValues::optionalNumber(m_uptimeSeconds); }
QVariantList DashboardViewModel::topProcessesValue() const { return m_topProcessesValues; }

QVariant DashboardViewModel::ramPressureDiagnosticsValue() const
{
    return DashboardValues::ramPressureDiagnostics(m_ramPressureDiagnostics);
}

QVariantList DashboardViewModel::unresponsiveProcessIDsValue() const
{
    return DashboardValues::ids(m_unresponsiveProcessIDs);
}

QVariantList DashboardViewModel::unresponsiveProcessesValue() const
{
    return DashboardValues::processes(m_unresponsiveProcesses);
}

QVariantList DashboardViewModel::ignoredUnresponsivePIDsValue() const
{
    return DashboardValues::ids(m_ignoredUnresponsivePIDs);
}

QVariantList DashboardViewModel::restartingProcessIDsValue() const { return DashboardValues::ids(m_restartingProcessIDs); }
QVariantList DashboardViewModel::pausedProcessIDsValue() const { return DashboardValues::ids(m_pausedProcessIDs); }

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

QVariantList DashboardViewModel::memoryHistoryValue() const { return DashboardValues::history(m_memoryHistory); }
QVariantList DashboardViewModel::cpuHistoryValue() const { return DashboardValues::history(m_cpuHistory); }
QVariantList DashboardViewModel::cpuUserHistoryValue() const { return DashboardValues::history(m_cpuUserHistory); }
QVariantList DashboardViewModel::cpuSystemHistoryValue() const { return DashboardValues::history(m_cpuSystemHistory); }
QVariantList DashboardViewModel::networkHistoryValue() const { return DashboardValues::history(m_networkHistory); }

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
