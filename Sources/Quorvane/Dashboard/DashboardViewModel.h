#pragma once

#include "DashboardActions.h"
#include "DashboardEnvironment.h"
#include "DashboardProcesses.h"
#include "dashboard/MetricHistory.h"
#include "monitoring/RamPressureDiagnostics.h"
#include "DashboardState.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The live system state behind the menu-bar window and its flyout: the latest samples,
/// the top processes and their memory-pressure diagnosis, short histories for the charts,
/// the hung processes, the process actions and the maintenance actions with their result
/// message. It samples only between `startRefreshing()` and `stopRefreshing()` (the window
/// is on screen): fast samples every 3 s, slow ones every 8 s, both off the main thread.
///
/// Main thread only. Every published value notifies on each assignment. QML reads the
/// records as value types named like their fields (`available` false when absent), sets of ids
/// as sorted lists (see `DashboardValues`); process actions take a row as QML received it.
class DashboardViewModel : public DashboardState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard state is created once by the application and handed to the window.")
    Q_PROPERTY(QList<int> ignoredUnresponsivePIDs READ ignoredUnresponsivePIDsValue NOTIFY ignoredUnresponsivePIDsChanged)
    Q_PROPERTY(QList<int> pausedProcessIDs READ pausedProcessIDsValue NOTIFY pausedProcessIDsChanged)
    Q_PROPERTY(QList<double> cpuSystemHistory READ cpuSystemHistoryValue NOTIFY cpuSystemHistoryChanged)
    /// Seconds between fast and slow refreshes.
    Q_PROPERTY(double fastPollInterval READ fastPollInterval CONSTANT)
    Q_PROPERTY(double slowPollInterval READ slowPollInterval CONSTANT)

public:
    using TimePoint = DashboardClock::TimePoint;

    static constexpr double fastPollIntervalSeconds = 3.0;
    static constexpr double slowPollIntervalSeconds = 8.0;
    static constexpr int memoryHistoryCapacity = 24;
    static constexpr int cpuHistoryCapacity = 24;
    static constexpr int cpuSplitHistoryCapacity = 60;
    static constexpr int networkHistoryCapacity = 60;
    /// Shortest time between two probes of the running applications.
    static constexpr std::chrono::seconds probeInterval{10};
    static constexpr double probeTimeoutSeconds = 1.0;
    /// Nice value of efficiency mode and of rejuvenation.
    static constexpr int efficiencyNice = 10;
    static constexpr int backgroundRejuvenationLimit = 60;
    static constexpr int restartLooks = 50;
    static constexpr std::chrono::milliseconds restartLookInterval{100};
    static constexpr std::chrono::seconds freedTextDuration{6};
    static constexpr std::int64_t thinSnapshotsTargetBytes = 5'000'000'000;

    explicit DashboardViewModel(DashboardEnvironment environment = DashboardEnvironment::host(),
                                QObject* parent = nullptr);
    ~DashboardViewModel() override;

    /// The most recently created model while it exists; null before and after.
    static DashboardViewModel* current();

    // Published values, typed.
    const std::optional<MemoryStats>& memory() const { return m_memory; }
    const std::optional<DiskStats>& disk() const { return m_disk; }
    const std::optional<BatteryStats>& battery() const { return m_battery; }
    const std::optional<BatteryHealth>& batteryHealth() const { return m_batteryHealth; }
    const std::vector<FanReading>& fans() const { return m_fans; }
    const std::optional<CPUStats>& cpu() const { return m_cpu; }
    ThermalLevel thermalLevel() const { return m_thermalLevel; }
    std::optional<double> cpuTemperatureCelsius() const { return m_cpuTemperatureCelsius; }
    const std::optional<NetworkThroughput>& network() const { return m_network; }
    std::optional<double> uptimeSeconds() const { return m_uptimeSeconds; }
    /// The entries of `topProcessRows`, the one list of the sample's top processes.
    std::vector<ProcessInfoEntry> topProcesses() const;
    const std::optional<RamPressureDiagnostics>& ramPressureDiagnostics() const { return m_ramPressureDiagnostics; }
    const QSet<qint32>& unresponsiveProcessIDs() const { return m_unresponsiveProcessIDs; }
    const std::vector<ProcessInfoEntry>& unresponsiveProcesses() const { return m_unresponsiveProcesses; }
    const QSet<qint32>& ignoredUnresponsivePIDs() const { return m_ignoredUnresponsivePIDs; }
    const QSet<qint32>& restartingProcessIDs() const { return m_restartingProcessIDs; }
    const QSet<qint32>& pausedProcessIDs() const { return m_pausedProcessIDs; }
    bool isRejuvenatingProcesses() const override { return m_isRejuvenatingProcesses; }
    ProcessSortMode processSortMode() const { return m_processSortMode; }
    int topProcessesLimit() const override { return m_topProcessesLimit; }
    const MetricHistory& memoryHistory() const { return m_memoryHistory; }
    const MetricHistory& cpuHistory() const { return m_cpuHistory; }
    const MetricHistory& cpuUserHistory() const { return m_cpuUserHistory; }
    const MetricHistory& cpuSystemHistory() const { return m_cpuSystemHistory; }
    const MetricHistory& networkHistory() const { return m_networkHistory; }
    bool isPurgingManually() const override { return m_isPurgingManually; }
    const QSet<ActionKey>& runningActions() const { return m_runningActions; }
    const std::optional<QString>& lastActionMessage() const { return m_lastActionMessage; }
    bool lastActionWasError() const override { return m_lastActionWasError; }
    const std::optional<QString>& lastPurgeFreedText() const { return m_lastPurgeFreedText; }

    // Plain state.
    /// Start of the last probe of the running applications; absent before the first.
    std::optional<TimePoint> lastAppleEventProbeDate() const { return m_lastAppleEventProbeDate; }
    const QSet<qint32>& cachedHungGUIAppPIDs() const { return m_cachedHungGUIAppPIDs; }
    double networkRollingMaxBytesPerSecond() const { return m_networkRollingMaxBytesPerSecond; }
    /// Both timers exist (the window is on screen).
    bool isRefreshing() const { return m_fastTimer != nullptr; }
    double fastPollInterval() const { return fastPollIntervalSeconds; }
    double slowPollInterval() const { return slowPollIntervalSeconds; }

    void setProcessSortMode(ProcessSortMode mode);
    void setTopProcessesLimit(int limit) override;
    void setLastActionMessage(std::optional<QString> message);
    void setLastActionWasError(bool wasError) override;

    // The sampling loop.
    void startRefreshing() override;
    void stopRefreshing() override;
    void refreshNow() override;
    void setSampledFigures(SampledFigures figures) override;
    SampledFigures sampledFigures() const { return m_sampledFigures; }

    // Process actions on rows as sampled (C++) or as QML received them.
    void quitApplication(const ProcessInfoEntry& row);
    void forceQuitApplication(const ProcessInfoEntry& row);
    void togglePauseProcess(const ProcessInfoEntry& row);
    void toggleEfficiencyModeProcess(const ProcessInfoEntry& row);
    void rejuvenateProcess(const ProcessInfoEntry& row);
    void restartApplication(const ProcessInfoEntry& row);
    void quitApplication(const DashboardProcessItem& row) override { quitApplication(row.entry()); }
    void forceQuitApplication(const DashboardProcessItem& row) override { forceQuitApplication(row.entry()); }
    void togglePauseProcess(const DashboardProcessItem& row) override { togglePauseProcess(row.entry()); }
    void toggleEfficiencyModeProcess(const DashboardProcessItem& row) override
    {
        toggleEfficiencyModeProcess(row.entry());
    }
    void rejuvenateProcess(const DashboardProcessItem& row) override { rejuvenateProcess(row.entry()); }
    void restartApplication(const DashboardProcessItem& row) override { restartApplication(row.entry()); }
    void quitUnresponsiveProcess(qint32 id) override;
    void ignoreUnresponsiveProcess(qint32 id);
    void ignoreUnresponsiveProcesses() override;
    void quitAllUnresponsive() override;
    void rejuvenateBackgroundProcesses() override;
    void forceRefreshProcesses() override;

    // Maintenance actions. QML starts them through `runAction` (of the `actions` face) by their
    // key, so these are C++ calls only.
    void cleanCaches();
    void emptyTrash();
    void cleanQuickLookCache();
    void cleanDeveloperCaches();
    void cleanBrowserAICaches();
    void cleanIncompleteDownloads();
    void cleanMetadataClutter();
    void cleanDiagnosticReports();
    void cleanEmptyDirectories();
    void cleanBrokenSymlinks();
    void cleanAppLeftovers();
    void cleanOldInstallers();
    void flushDNS();
    void reindexSpotlight(const QString& volumePath);
    void thinSnapshots();
    void rebuildLaunchServices();
    void cleanFontCache();
    void cleanIconCache();
    void vacuumMail();
    void resetSimulators();
    void cleanHomebrew();
    void cleanPackageManagerCaches();
    void repairUserPermissions();
    void pruneDocker();
    void deleteUnavailableSimulators();
    void purgeLocalTimeMachineSnapshots();
    void restart(RestartableService service) override;
    void purgeMemoryNow() override;
    void runAction(ActionKey key, const QString& argument) override;
    bool isActionRunning(ActionKey key) const;

    // The three roads of the maintenance actions.
    /// Runs `action` on a worker; on success shows `success`.
    void run(ActionKey key, std::function<void(MaintenanceCatalogue&)> action, QString success);
    /// Runs `action` on a worker; on success shows the text it returns.
    void runWithDynamicMessage(ActionKey key, std::function<QString(MaintenanceCatalogue&)> action);
    /// Awaits the work `action` starts; on success shows `success`.
    void runAsync(ActionKey key, QString success, std::function<QFuture<void>()> action);

    static QString actionKeyName(ActionKey key);

signals:
    void ignoredUnresponsivePIDsChanged();
    void pausedProcessIDsChanged();
    void cpuSystemHistoryChanged();

private:
    struct FastSample;
    struct BackgroundScan;

    // QML readers.
    DashboardMemoryItem memoryValue() const override;
    DashboardDiskItem diskValue() const override;
    DashboardBatteryItem batteryValue() const override;
    DashboardBatteryHealthItem batteryHealthValue() const override;
    QList<DashboardFanItem> fansValue() const override;
    DashboardCPUItem cpuValue() const override;
    QString thermalLevelValue() const override;
    double cpuTemperatureCelsiusValue() const override;
    DashboardNetworkItem networkValue() const override;
    double uptimeSecondsValue() const override;
    DashboardRamPressureItem ramPressureDiagnosticsValue() const override;
    QList<int> unresponsiveProcessIDsValue() const override;
    QList<DashboardProcessItem> unresponsiveProcessesValue() const override;
    QList<int> ignoredUnresponsivePIDsValue() const;
    QList<int> restartingProcessIDsValue() const override;
    QList<int> pausedProcessIDsValue() const;
    SortMode processSortModeValue() const override;
    void setProcessSortModeValue(SortMode mode) override;
    QList<double> memoryHistoryValue() const override;
    QList<double> cpuHistoryValue() const override;
    QList<double> cpuUserHistoryValue() const override;
    QList<double> cpuSystemHistoryValue() const;
    QList<double> networkHistoryValue() const override;
    QStringList runningActionsValue() const override;
    QString lastActionMessageValue() const override;
    void setLastActionMessageValue(const QString& message) override;
    QString lastPurgeFreedTextValue() const override;

    void refreshFast();
    /// One fast sample of the figures named; nothing without one.
    void sampleFast(bool memory, bool cpu, bool network);
    void refreshSlow();
    void refresh();
    void applyFastSample(const FastSample& sample);
    void applySlowLists(std::vector<ProcessInfoEntry> processes);
    void resample();

    // Responsiveness.
    void checkResponsiveness(std::vector<ProcessInfoEntry> rows);
    void finishCheck(std::vector<ProcessInfoEntry> rows, QSet<qint32> hung);
    bool isPaused(const ProcessInfoEntry& row) const;
    std::optional<platform::RunningApplication> regularApplicationFor(const ProcessInfoEntry& row) const;
    platform::ProcessSignaller::Outcome signal(const ProcessInfoEntry& row, int signal) const;
    bool setNice(const ProcessInfoEntry& row, int nice) const;
    void removeUnresponsive(qint32 id, bool rowsToo);
    void setMessage(QString message, bool wasError);
    void waitForTermination(platform::RunningApplication application, QString name, int looks);
    void finishRestart(qint32 pid, QString message, bool wasError);

    void beginAction(ActionKey key);
    void endAction(ActionKey key, bool succeeded, const QString& message);
    void reportFreedMemory(std::optional<std::uint64_t> beforeAvailable, std::optional<std::int64_t> customFreedBytes);

    // Setters that notify.
    void setUnresponsive(QSet<qint32> ids, std::vector<ProcessInfoEntry> rows);
    void setPausedProcessIDs(QSet<qint32> ids);
    void setRestartingProcessIDs(QSet<qint32> ids);
    void setIgnoredUnresponsivePIDs(QSet<qint32> ids);
    void setRejuvenating(bool value);
    void setPurgingManually(bool value);
    void setLastPurgeFreedText(std::optional<QString> text);

    DashboardEnvironment m_env;

    std::optional<MemoryStats> m_memory;
    std::optional<DiskStats> m_disk;
    std::optional<BatteryStats> m_battery;
    std::optional<BatteryHealth> m_batteryHealth;
    std::vector<FanReading> m_fans;
    std::optional<CPUStats> m_cpu;
    ThermalLevel m_thermalLevel = ThermalLevel::unknown;
    std::optional<double> m_cpuTemperatureCelsius;
    std::optional<NetworkThroughput> m_network;
    std::optional<double> m_uptimeSeconds;
    std::optional<RamPressureDiagnostics> m_ramPressureDiagnostics;
    QSet<qint32> m_unresponsiveProcessIDs;
    std::vector<ProcessInfoEntry> m_unresponsiveProcesses;
    QSet<qint32> m_ignoredUnresponsivePIDs;
    std::optional<TimePoint> m_lastAppleEventProbeDate;
    QSet<qint32> m_cachedHungGUIAppPIDs;
    QSet<qint32> m_restartingProcessIDs;
    QSet<qint32> m_pausedProcessIDs;
    bool m_isRejuvenatingProcesses = false;
    ProcessSortMode m_processSortMode = ProcessSortMode::memory;
    SampledFigures m_sampledFigures = SampledFigures::all;
    int m_topProcessesLimit = 12;
    MetricHistory m_memoryHistory{memoryHistoryCapacity};
    MetricHistory m_cpuHistory{cpuHistoryCapacity};
    MetricHistory m_cpuUserHistory{cpuSplitHistoryCapacity};
    MetricHistory m_cpuSystemHistory{cpuSplitHistoryCapacity};
    MetricHistory m_networkHistory{networkHistoryCapacity};
    double m_networkRollingMaxBytesPerSecond = 1.0;
    bool m_isPurgingManually = false;
    QSet<ActionKey> m_runningActions;
    std::optional<QString> m_lastActionMessage;
    bool m_lastActionWasError = false;
    std::optional<QString> m_lastPurgeFreedText;
    std::unique_ptr<DashboardClock::RepeatingTimer> m_fastTimer;
    std::unique_ptr<DashboardClock::RepeatingTimer> m_slowTimer;

    static QPointer<DashboardViewModel> s_current;
};

inline size_t qHash(DashboardViewModel::ActionKey key, size_t seed = 0) noexcept
{
    return ::qHash(int(key), seed);
}

} // namespace zelvix
