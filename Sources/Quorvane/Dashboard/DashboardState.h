#pragma once

#include "DashboardBatteryHealthItem.h"
#include "DashboardBatteryItem.h"
#include "DashboardCPUItem.h"
#include "DashboardDiskItem.h"
#include "DashboardFanItem.h"
#include "DashboardMemoryItem.h"
#include "DashboardNetworkItem.h"
#include "DashboardProcessItem.h"
#include "DashboardRamPressureItem.h"
#include "maintenance/RestartableService.h"
#include "TopProcessListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class DashboardActions;
class DashboardProcesses;

/// The face the menu-bar window, its dashboard parts and the detail pages see of the live
/// system state: the figures they show, the sampling they start and stop while the window is on screen, and the
/// process actions they call, typed so QML and its linter check every use. `DashboardViewModel`
/// is the one the application runs; the window tests drive the screens through a stand-in.
/// Records arrive as value types named like their fields (`dashboardMemory`, ...) whose
/// `available` is false while there is no sample, sets of ids as sorted lists of numbers,
/// histories as lists of fractions; process rows as `dashboardProcess` values, which a process
/// action takes back as QML received them. `topProcessRows` holds the top processes as a list
/// model whose rows change in place, and `topProcesses` reads that model's rows: the one list
/// an implementation hands to `showTopProcesses` each sample. Every property notifies on each assignment. Main thread.
///
/// QML reaches the process lists' values and actions through `processes` (`DashboardProcesses`)
/// and the maintenance block's through `actions` (`DashboardActions`), each a face made with the
/// state; the figures, the histories and the sampling are the state's own.
class DashboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard state is created once by the application and handed to the window.")
    Q_PROPERTY(zelvix::DashboardMemoryItem memory READ memoryValue NOTIFY memoryChanged)
    Q_PROPERTY(zelvix::DashboardDiskItem disk READ diskValue NOTIFY diskChanged)
    Q_PROPERTY(zelvix::DashboardBatteryItem battery READ batteryValue NOTIFY batteryChanged)
    Q_PROPERTY(zelvix::DashboardBatteryHealthItem batteryHealth READ batteryHealthValue NOTIFY batteryHealthChanged)
    Q_PROPERTY(QList<zelvix::DashboardFanItem> fans READ fansValue NOTIFY fansChanged)
    Q_PROPERTY(zelvix::DashboardCPUItem cpu READ cpuValue NOTIFY cpuChanged)
    /// "nominal", "fair", "serious", "critical" or "unknown".
    Q_PROPERTY(QString thermalLevel READ thermalLevelValue NOTIFY thermalLevelChanged)
    /// NaN without a reading (as is `uptimeSeconds`).
    Q_PROPERTY(double cpuTemperatureCelsius READ cpuTemperatureCelsiusValue NOTIFY cpuTemperatureCelsiusChanged)
    Q_PROPERTY(zelvix::DashboardNetworkItem network READ networkValue NOTIFY networkChanged)
    Q_PROPERTY(double uptimeSeconds READ uptimeSecondsValue NOTIFY uptimeSecondsChanged)
    /// Why memory is under pressure and what the top processes hold, or null.
    Q_PROPERTY(zelvix::DashboardRamPressureItem ramPressureDiagnostics READ ramPressureDiagnosticsValue NOTIFY ramPressureDiagnosticsChanged)
    Q_PROPERTY(QList<double> memoryHistory READ memoryHistoryValue NOTIFY memoryHistoryChanged)
    Q_PROPERTY(QList<double> cpuHistory READ cpuHistoryValue NOTIFY cpuHistoryChanged)
    Q_PROPERTY(QList<double> cpuUserHistory READ cpuUserHistoryValue NOTIFY cpuUserHistoryChanged)
    Q_PROPERTY(QList<double> networkHistory READ networkHistoryValue NOTIFY networkHistoryChanged)
    Q_MOC_INCLUDE("DashboardActions.h")
    Q_MOC_INCLUDE("DashboardProcesses.h")
    /// The top processes, the hung ones and what is done with a process.
    Q_PROPERTY(zelvix::DashboardProcesses* processes READ processes CONSTANT)
    /// The maintenance actions, the memory purge and the last action's outcome.
    Q_PROPERTY(zelvix::DashboardActions* actions READ actions CONSTANT)

public:
    /// The maintenance actions; a case in `runningActions` marks its action as under way.
    enum class ActionKey {
        cleanCaches, emptyTrash, cleanQuickLook, cleanDeveloperCaches, cleanBrowserAICaches,
        cleanIncompleteDownloads, cleanMetadataClutter, cleanDiagnosticReports, cleanEmptyDirectories,
        cleanBrokenSymlinks, cleanAppLeftovers, cleanOldInstallers, flushDNS, reindexSpotlight,
        thinSnapshots, rebuildLaunchServices, cleanFontCache, cleanIconCache, vacuumMail, resetSimulators,
        cleanHomebrew, cleanPackageManagerCaches, repairUserPermissions, pruneDocker,
        deleteUnavailableSimulators, purgeLocalTimeMachineSnapshots, restart,
    };
    Q_ENUM(ActionKey)
    /// The key the top-processes list is sorted by.
    enum class SortMode { ByMemory, ByCPU };
    Q_ENUM(SortMode)
    /// What the fast samples read: every figure the window shows, or only those of the detail
    /// page open beside the dashboard (the processor's load; the memory; its rates; nothing for
    /// the battery and disk pages). The slow samples read every figure whatever page is open, so
    /// the dashboard beside a page shows none older than one sample.
    enum class SampledFigures { all, processor, memory, power, network, none };

    explicit DashboardState(QObject* parent = nullptr);

    TopProcessListModel* topProcessRows() const { return &m_topProcessRows; }

    virtual DashboardMemoryItem memoryValue() const = 0;
    virtual DashboardDiskItem diskValue() const = 0;
    virtual DashboardBatteryItem batteryValue() const = 0;
    virtual DashboardBatteryHealthItem batteryHealthValue() const = 0;
    virtual QList<DashboardFanItem> fansValue() const = 0;
    virtual DashboardCPUItem cpuValue() const = 0;
    virtual QString thermalLevelValue() const = 0;
    virtual double cpuTemperatureCelsiusValue() const = 0;
    virtual DashboardNetworkItem networkValue() const = 0;
    virtual double uptimeSecondsValue() const = 0;
    /// The list last handed to `showTopProcesses` (which `topProcessRows` holds).
    const QList<DashboardProcessItem>& topProcessesValue() const { return m_topProcessRows.rows(); }
    virtual DashboardRamPressureItem ramPressureDiagnosticsValue() const = 0;
    virtual QList<int> unresponsiveProcessIDsValue() const = 0;
    virtual QList<DashboardProcessItem> unresponsiveProcessesValue() const = 0;
    virtual QList<int> restartingProcessIDsValue() const = 0;
    virtual bool isRejuvenatingProcesses() const = 0;
    virtual SortMode processSortModeValue() const = 0;
    virtual void setProcessSortModeValue(SortMode mode) = 0;
    virtual int topProcessesLimit() const = 0;
    virtual void setTopProcessesLimit(int limit) = 0;
    virtual QList<double> memoryHistoryValue() const = 0;
    virtual QList<double> cpuHistoryValue() const = 0;
    virtual QList<double> cpuUserHistoryValue() const = 0;
    virtual QList<double> networkHistoryValue() const = 0;
    virtual bool isPurgingManually() const = 0;
    virtual QStringList runningActionsValue() const = 0;
    virtual QString lastActionMessageValue() const = 0;
    virtual void setLastActionMessageValue(const QString& message) = 0;
    virtual bool lastActionWasError() const = 0;
    virtual void setLastActionWasError(bool wasError) = 0;
    virtual QString lastPurgeFreedTextValue() const = 0;

    /// Sampling runs between these two (the window is on screen).
    Q_INVOKABLE virtual void startRefreshing() = 0;
    Q_INVOKABLE virtual void stopRefreshing() = 0;
    /// Samples every figure again at once.
    Q_INVOKABLE virtual void refreshNow() = 0;
    /// Narrows the samples to `figures` from the next one on; back to `all`, every figure is
    /// sampled again at once. A state that samples nothing ignores it.
    virtual void setSampledFigures(SampledFigures figures) { Q_UNUSED(figures); }

    virtual void purgeMemoryNow() = 0;
    virtual void rejuvenateBackgroundProcesses() = 0;
    /// The process actions on a row of `topProcesses`.
    virtual void quitApplication(const zelvix::DashboardProcessItem& row) = 0;
    virtual void forceQuitApplication(const zelvix::DashboardProcessItem& row) = 0;
    virtual void restartApplication(const zelvix::DashboardProcessItem& row) = 0;
    virtual void togglePauseProcess(const zelvix::DashboardProcessItem& row) = 0;
    virtual void toggleEfficiencyModeProcess(const zelvix::DashboardProcessItem& row) = 0;
    virtual void rejuvenateProcess(const zelvix::DashboardProcessItem& row) = 0;
    /// Samples the processes again at once (the process pages' refresh button).
    virtual void forceRefreshProcesses() = 0;
    /// The hung-applications banner's actions.
    virtual void quitUnresponsiveProcess(qint32 id) = 0;
    virtual void ignoreUnresponsiveProcesses() = 0;
    virtual void quitAllUnresponsive() = 0;
    /// Restarts `service`; a number that is no service (QML hands any) does nothing.
    virtual void restart(zelvix::RestartableServices::RestartableService service) = 0;
    /// Starts the maintenance action `key` (a row of the maintenance block); `argument` is the
    /// volume to re-index, the service to restart, and unused by the others.
    virtual void runAction(zelvix::DashboardState::ActionKey key, const QString& argument) = 0;

    DashboardProcesses* processes() const { return m_processes; }
    DashboardActions* actions() const { return m_actions; }

signals:
    void memoryChanged();
    void diskChanged();
    void batteryChanged();
    void batteryHealthChanged();
    void fansChanged();
    void cpuChanged();
    void thermalLevelChanged();
    void cpuTemperatureCelsiusChanged();
    void networkChanged();
    void uptimeSecondsChanged();
    void topProcessesChanged();
    void ramPressureDiagnosticsChanged();
    void unresponsiveProcessIDsChanged();
    void unresponsiveProcessesChanged();
    void restartingProcessIDsChanged();
    void isRejuvenatingProcessesChanged();
    void processSortModeChanged();
    void topProcessesLimitChanged();
    void memoryHistoryChanged();
    void cpuHistoryChanged();
    void cpuUserHistoryChanged();
    void networkHistoryChanged();
    void isPurgingManuallyChanged();
    void runningActionsChanged();
    void lastActionMessageChanged();
    void lastActionWasErrorChanged();
    void lastPurgeFreedTextChanged();

protected:
    /// Shows the rows in `topProcessRows`, row by row in place, then announces `topProcesses`
    /// (which reads the same rows).
    void showTopProcesses(const QList<DashboardProcessItem>& rows);

private:
    mutable TopProcessListModel m_topProcessRows;
    DashboardProcesses* m_processes;
    DashboardActions* m_actions;
};

} // namespace zelvix
