/*
 * Turns loosely typed fixture values into the typed forms the dashboard reads, and turns requested
 * actions into text. The getters convert their fixture anew on each call, so a changed field reads
 * back at once, but listeners hear of it only through publish() or one of the setters. Actions
 * carry nothing out: they end as strings in `calls`, with the restart, row and table cases
 * resolved before the text is built.
 */
#include "DashboardStateStandIn.h"

#include "actions/ActionsSection.h"
#include "DashboardRecords.h"
#include "DashboardValues.h"

#include <QMetaEnum>
#include <QVariantMap>

namespace zelvix {

// The rows go into the model before the first signal, so a listener reacting to any of these
// signals already finds the new rows. Each signal is emitted whether or not its value changed. A
// new published value needs its signal added to this list; the row limit is not in it and is
// announced by its setter alone.
void DashboardStateStandIn::publish()
{
    showTopProcesses(rowsOf(topProcesses));
    for (auto signal :
         {&DashboardState::memoryChanged, &DashboardState::diskChanged, &DashboardState::batteryChanged,
          &DashboardState::batteryHealthChanged, &DashboardState::fansChanged, &DashboardState::cpuChanged,
          &DashboardState::thermalLevelChanged, &DashboardState::cpuTemperatureCelsiusChanged,
          &DashboardState::networkChanged, &DashboardState::uptimeSecondsChanged,
          &DashboardState::ramPressureDiagnosticsChanged,
          &DashboardState::unresponsiveProcessIDsChanged,
          &DashboardState::unresponsiveProcessesChanged, &DashboardState::restartingProcessIDsChanged,
          &DashboardState::isRejuvenatingProcessesChanged, &DashboardState::processSortModeChanged,
          &DashboardState::memoryHistoryChanged, &DashboardState::cpuHistoryChanged,
          &DashboardState::cpuUserHistoryChanged, &DashboardState::networkHistoryChanged,
          &DashboardState::isPurgingManuallyChanged, &DashboardState::runningActionsChanged,
          &DashboardState::lastActionMessageChanged, &DashboardState::lastActionWasErrorChanged,
          &DashboardState::lastPurgeFreedTextChanged})
        emit(this->*signal)();
}

// Battery, fans, temperature and the process lists are not touched, so they keep what was set
// before. The uptime of 93784 s is 1 day, 2 h, 3 min and 4 s, and the CPU history ends at 0.42 to
// agree with the current load.
void DashboardStateStandIn::fillLiveFigures()
{
    constexpr qulonglong GiB = 1024ull * 1024 * 1024;
    memory = QVariantMap{{QStringLiteral("totalBytes"), 16 * GiB}, {QStringLiteral("availableBytes"), 6 * GiB}};
    cpu = QVariantMap{{QStringLiteral("load"), 0.42}};
    disk = QVariantMap{{QStringLiteral("availableBytes"), qlonglong(120'000'000'000)},
                       {QStringLiteral("totalBytes"), qlonglong(500'000'000'000)}};
    network = QVariantMap{{QStringLiteral("uploadBytesPerSecond"), 2048.0},
                          {QStringLiteral("downloadBytesPerSecond"), 153600.0}};
    uptimeSeconds = 93784.0;
    thermalLevel = QStringLiteral("nominal");
    memoryHistory = {0.5, 0.55, 0.6, 0.62};
    cpuHistory = {0.2, 0.4, 0.3, 0.42};
    publish();
}

DashboardMemoryItem DashboardStateStandIn::memoryValue() const { return DashboardMemoryItem(DashboardRecords::memory(memory)); }
DashboardDiskItem DashboardStateStandIn::diskValue() const { return DashboardDiskItem(DashboardRecords::disk(disk)); }
DashboardBatteryItem DashboardStateStandIn::batteryValue() const { return DashboardBatteryItem(DashboardRecords::battery(battery)); }

DashboardBatteryHealthItem DashboardStateStandIn::batteryHealthValue() const
{
    return DashboardBatteryHealthItem(DashboardRecords::batteryHealth(batteryHealth));
}

QList<DashboardFanItem> DashboardStateStandIn::fansValue() const { return DashboardValues::fans(fans); }
DashboardCPUItem DashboardStateStandIn::cpuValue() const { return DashboardCPUItem(DashboardRecords::cpu(cpu)); }
DashboardNetworkItem DashboardStateStandIn::networkValue() const { return DashboardNetworkItem(DashboardRecords::network(network)); }

// Keeps order and duplicates; an entry that does not convert to a number becomes 0 rather than
// being dropped.
QList<int> DashboardStateStandIn::idsOf(const QVariantList& ids)
{
    QList<int> list;
    for (const QVariant& id : ids)
        list << id.toInt();
    return list;
}

QList<double> DashboardStateStandIn::samplesOf(const QVariantList& samples)
{
    QList<double> list;
    for (const QVariant& sample : samples)
        list << sample.toDouble();
    return list;
}

QList<DashboardProcessItem> DashboardStateStandIn::rowsOf(const QVariantList& rows)
{
    QList<DashboardProcessItem> list;
    for (const QVariant& row : rows)
        list << DashboardProcessItem(DashboardRecords::process(row));
    return list;
}

void DashboardStateStandIn::setProcessSortModeValue(SortMode mode)
{
    processSortMode = mode;
    emit processSortModeChanged();
}

// Only stores and announces the limit; rowsOf() converts every row it is given regardless of it.
void DashboardStateStandIn::setTopProcessesLimit(int limit)
{
    m_topProcessesLimit = limit;
    emit topProcessesLimitChanged();
}

void DashboardStateStandIn::setLastActionMessageValue(const QString& message)
{
    lastActionMessage = message;
    emit lastActionMessageChanged();
}

void DashboardStateStandIn::setLastActionWasError(bool wasError)
{
    lastActionFailed = wasError;
    emit lastActionWasErrorChanged();
}

void DashboardStateStandIn::runAction(ActionKey key, const QString& argument)
{
    // The enumerator's own name is the text matched against the action table below.
    const QString name = QString::fromLatin1(QMetaEnum::fromType<ActionKey>().valueToKey(int(key)));
    // A restart carries its service in the argument, so it goes through restart() and is recorded
    // under the service's raw value. An argument that names no service records nothing.
    if (key == ActionKey::restart) {
        if (const auto service = RestartableServices::fromRawValue(argument))
            restart(*service);
        return;
    }
    // The first entry with this key supplies the operation's name. A key without an entry falls
    // through and is recorded under its own name.
    for (const ActionsSection::Entry& entry : ActionsSection::actions()) {
        if (entry.key == name)
            return record(entry.operation.toLatin1().constData(), argument);
    }
    record(name.toLatin1().constData(), argument);
}

void DashboardStateStandIn::record(const char* name, const QString& argument)
{
    // Both places are filled in one pass, so a "%1" inside the argument stays as it is. An empty
    // argument leaves "name()", while "/" gives "name(/)".
    calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), argument);
}

void DashboardStateStandIn::recordRow(const char* name, const DashboardProcessItem& row)
{
    // Only the id identifies the row: id 42 with "quitApplication" is recorded as
    // "quitApplication(42)".
    record(name, QString::number(row.id()));
}

} // namespace zelvix
