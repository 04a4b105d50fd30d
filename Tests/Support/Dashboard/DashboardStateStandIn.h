#pragma once

#include "DashboardState.h"

#include <QStringList>
#include <QtNumeric>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace zelvix {

/// A recording implementation of the window's dashboard state: the published values set by
/// its owner as fixtures (records as maps of their fields or as the published value types,
/// the RAM pressure diagnosis as its published value, absent values invalid, fans as readings,
/// the temperature and the uptime as NaN without a reading, id sets as lists, action keys by
/// name; process rows as maps or
/// `DashboardProcessItem`s), read back in the typed forms the real one publishes (records
/// through `DashboardRecords`, so a map gives the fields a screen shows) and announced by
/// `publish()`, which also shows the rows in `topProcessRows` (`topProcesses` reads that
/// model, so set rows show from the next `publish()`); the
/// sampling calls counted and every action only recorded as "name()" or "name(argument)"
/// (a row by its "id", a maintenance action by its operation's name). Main thread.
class DashboardStateStandIn : public DashboardState
{
    Q_OBJECT

public:
    using DashboardState::DashboardState;

    QVariant memory;
    QVariant disk;
    QVariant battery;
    QVariant batteryHealth;
    std::vector<FanReading> fans;
    QVariant cpu;
    QString thermalLevel = QStringLiteral("unknown");
    double cpuTemperatureCelsius = qQNaN();
    QVariant network;
    double uptimeSeconds = qQNaN();
    QVariantList topProcesses;
    DashboardRamPressureItem ramPressureDiagnostics;
    QVariantList unresponsiveProcessIDs;
    QVariantList unresponsiveProcesses;
    QVariantList restartingProcessIDs;
    bool isRejuvenating = false;
    SortMode processSortMode = SortMode::ByMemory;
    QVariantList memoryHistory;
    QVariantList cpuHistory;
    QVariantList cpuUserHistory;
    QVariantList networkHistory;
    bool isPurging = false;
    QStringList runningActions;
    QString lastActionMessage;
    bool lastActionFailed = false;
    QString lastPurgeFreedText;

    int starts = 0;
    int stops = 0;
    /// What the window last asked the samples to read.
    SampledFigures sampledFigures = SampledFigures::all;
    int refreshes = 0;
    QStringList calls;

    /// Announces every published value (the owner changed some).
    void publish();
    /// A machine with 16 GB (6 free), 42 % load, 120 of 500 GB free, some traffic, a day of
    /// uptime and short histories, published.
    void fillLiveFigures();
    /// How often an action was recorded, e.g. `count("purgeMemoryNow()")`.
    int count(const QString& call) const { return int(calls.count(call)); }

    DashboardMemoryItem memoryValue() const override;
    DashboardDiskItem diskValue() const override;
    DashboardBatteryItem batteryValue() const override;
    DashboardBatteryHealthItem batteryHealthValue() const override;
    QList<DashboardFanItem> fansValue() const override;
    DashboardCPUItem cpuValue() const override;
    QString thermalLevelValue() const override { return thermalLevel; }
    double cpuTemperatureCelsiusValue() const override { return cpuTemperatureCelsius; }
    DashboardNetworkItem networkValue() const override;
    double uptimeSecondsValue() const override { return uptimeSeconds; }
    DashboardRamPressureItem ramPressureDiagnosticsValue() const override { return ramPressureDiagnostics; }
    QList<int> unresponsiveProcessIDsValue() const override { return idsOf(unresponsiveProcessIDs); }
    QList<DashboardProcessItem> unresponsiveProcessesValue() const override { return rowsOf(unresponsiveProcesses); }
    QList<int> restartingProcessIDsValue() const override { return idsOf(restartingProcessIDs); }
    bool isRejuvenatingProcesses() const override { return isRejuvenating; }
    SortMode processSortModeValue() const override { return processSortMode; }
    void setProcessSortModeValue(SortMode mode) override;
    int topProcessesLimit() const override { return m_topProcessesLimit; }
    void setTopProcessesLimit(int limit) override;
    QList<double> memoryHistoryValue() const override { return samplesOf(memoryHistory); }
    QList<double> cpuHistoryValue() const override { return samplesOf(cpuHistory); }
    QList<double> cpuUserHistoryValue() const override { return samplesOf(cpuUserHistory); }
    QList<double> networkHistoryValue() const override { return samplesOf(networkHistory); }
    bool isPurgingManually() const override { return isPurging; }
    QStringList runningActionsValue() const override { return runningActions; }
    QString lastActionMessageValue() const override { return lastActionMessage; }
    void setLastActionMessageValue(const QString& message) override;
    bool lastActionWasError() const override { return lastActionFailed; }
    void setLastActionWasError(bool wasError) override;
    QString lastPurgeFreedTextValue() const override { return lastPurgeFreedText; }

    void startRefreshing() override { ++starts; }
    void stopRefreshing() override { ++stops; }
    void refreshNow() override { ++refreshes; }
    void setSampledFigures(SampledFigures figures) override { sampledFigures = figures; }
    void purgeMemoryNow() override { record("purgeMemoryNow"); }
    void rejuvenateBackgroundProcesses() override { record("rejuvenateBackgroundProcesses"); }
    void quitApplication(const DashboardProcessItem& row) override { recordRow("quitApplication", row); }
    void forceQuitApplication(const DashboardProcessItem& row) override { recordRow("forceQuitApplication", row); }
    void restartApplication(const DashboardProcessItem& row) override { recordRow("restartApplication", row); }
    void togglePauseProcess(const DashboardProcessItem& row) override { recordRow("togglePauseProcess", row); }
    void toggleEfficiencyModeProcess(const DashboardProcessItem& row) override
    {
        recordRow("toggleEfficiencyModeProcess", row);
    }
    void rejuvenateProcess(const DashboardProcessItem& row) override { recordRow("rejuvenateProcess", row); }
    void forceRefreshProcesses() override { record("forceRefreshProcesses"); }
    void quitUnresponsiveProcess(qint32 id) override { record("quitUnresponsiveProcess", QString::number(id)); }
    void ignoreUnresponsiveProcesses() override { record("ignoreUnresponsiveProcesses"); }
    void quitAllUnresponsive() override { record("quitAllUnresponsive"); }
    void restart(RestartableService service) override { record("restart", RestartableServices::rawValue(service)); }
    /// Recorded under the name of the dashboard state's own operation for the key
    /// ("cleanQuickLookCache()", "reindexSpotlight(/)").
    void runAction(ActionKey key, const QString& argument) override;

private:
    void record(const char* name, const QString& argument = QString());
    void recordRow(const char* name, const DashboardProcessItem& row);
    static QList<int> idsOf(const QVariantList& ids);
    static QList<double> samplesOf(const QVariantList& samples);
    static QList<DashboardProcessItem> rowsOf(const QVariantList& rows);

    int m_topProcessesLimit = 12;
};

} // namespace zelvix
