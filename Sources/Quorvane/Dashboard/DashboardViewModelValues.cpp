/*
 * Converts the view model's members into types that QML can read, anew on each call and without
 * keeping the result. A missing number becomes NaN and a missing text an empty string, since these
 * getters return plain types. The two setters convert the other way and leave the change itself to
 * the setters of the members.
 */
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

// NaN stands for no reading, because 0 would pass for a real temperature. It compares unequal even
// to itself, so a reader has to test it with isNaN().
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

// Goes the opposite way to the rest, from QML items back to entries, for the process actions and
// their lookups by pid. The result is the caller's own copy and does not follow later samples.
std::vector<ProcessInfoEntry> DashboardViewModel::topProcesses() const
{
    std::vector<ProcessInfoEntry> entries;
    entries.reserve(std::size_t(topProcessesValue().size()));
    for (const DashboardProcessItem& row : topProcessesValue())
        entries.push_back(row.entry());
    return entries;
}

// Can be shorter than unresponsiveProcessIDsValue(): a hung pid whose application could not be
// looked up has no row.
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

// Whatever is not cpu reads as ByMemory, and the setter below falls back the same way. A further
// sort mode would need both changed.
DashboardState::SortMode DashboardViewModel::processSortModeValue() const
{
    return m_processSortMode == ProcessSortMode::cpu ? SortMode::ByCPU : SortMode::ByMemory;
}

void DashboardViewModel::setProcessSortModeValue(SortMode mode)
{
    setProcessSortMode(mode == SortMode::ByCPU ? ProcessSortMode::cpu : ProcessSortMode::memory);
}

QList<double> DashboardViewModel::memoryHistoryValue() const { return DashboardValues::history(m_memoryHistory); }
QList<double> DashboardViewModel::cpuHistoryValue() const { return DashboardValues::history(m_cpuHistory); }
QList<double> DashboardViewModel::cpuUserHistoryValue() const { return DashboardValues::history(m_cpuUserHistory); }
QList<double> DashboardViewModel::cpuSystemHistoryValue() const { return DashboardValues::history(m_cpuSystemHistory); }
QList<double> DashboardViewModel::networkHistoryValue() const { return DashboardValues::history(m_networkHistory); }

QStringList DashboardViewModel::runningActionsValue() const
{
    // Copied into a list so that it can be sorted without touching the member. Sorting by key
    // makes the order independent of how the container holds its elements; it is the order of the
    // keys, not of the names.
    QList<ActionKey> keys(m_runningActions.cbegin(), m_runningActions.cend());
    std::sort(keys.begin(), keys.end());
    QStringList names;
    for (ActionKey key : keys)
        names << actionKeyName(key);
    return names;
}

// No message and an empty one look the same to QML.
QString DashboardViewModel::lastActionMessageValue() const { return m_lastActionMessage.value_or(QString()); }

// An empty text clears the message, which is how QML dismisses it. The getter then returns an
// empty string again, so the value reads back as it was written.
void DashboardViewModel::setLastActionMessageValue(const QString& message)
{
    if (message.isEmpty())
        setLastActionMessage(std::nullopt);
    else
        setLastActionMessage(message);
}

// Empty as long as there is no text from a purge.
QString DashboardViewModel::lastPurgeFreedTextValue() const { return m_lastPurgeFreedText.value_or(QString()); }

} // namespace zelvix
