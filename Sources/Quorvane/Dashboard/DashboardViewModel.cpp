#include "DashboardViewModel.h"

#include "shared/BackgroundWork.h"
#include "dashboard/DashboardRules.h"
#include "DashboardValues.h"
#include "ParallelEach.h"
#include "monitoring/RamPressureOptimizer.h"
#include "preferences/Settings.h"

#include <QMetaEnum>

namespace zelvix {

// The refresh loop and the published state. The process actions live in
// DashboardViewModelProcesses.cpp, the maintenance actions in
// DashboardViewModelMaintenance.cpp, the QML readers in DashboardViewModelValues.cpp.

QPointer<DashboardViewModel> DashboardViewModel::s_current;

namespace {

/// Stores `value` in `field` and tells QML, only when it differs: a sample that brings the
/// value already shown makes QML evaluate nothing and the window draw nothing.
template <typename T, typename Signal> bool publish(DashboardViewModel* model, T& field, T value, Signal changed)
{
    if (field == value)
        return false;
    field = std::move(value);
    emit(model->*changed)();
    return true;
}

} // namespace

struct DashboardViewModel::FastSample
{
    std::optional<MemoryStats> memory;
    std::optional<CPUStats> cpu;
    std::optional<NetworkThroughput> network;
};

DashboardViewModel::DashboardViewModel(DashboardEnvironment environment, QObject* parent)
    : DashboardState(parent), m_env(std::move(environment))
{
    // Result texts are looked up on workers; the settings they read belong to this thread.
    Settings::shared();
    s_current = this;
}

DashboardViewModel::~DashboardViewModel() = default;

DashboardViewModel* DashboardViewModel::current()
{
    return s_current.data();
}

QString DashboardViewModel::actionKeyName(ActionKey key)
{
    return QString::fromLatin1(QMetaEnum::fromType<ActionKey>().valueToKey(int(key)));
}

bool DashboardViewModel::isActionRunning(ActionKey key) const
{
    return m_runningActions.contains(key);
}

void DashboardViewModel::setProcessSortMode(ProcessSortMode mode)
{
    m_processSortMode = mode;
    emit processSortModeChanged();
    refresh();
}

void DashboardViewModel::setTopProcessesLimit(int limit)
{
    m_topProcessesLimit = std::max(0, limit);
    emit topProcessesLimitChanged();
    refresh();
}

void DashboardViewModel::setLastActionMessage(std::optional<QString> message)
{
    m_lastActionMessage = std::move(message);
    emit lastActionMessageChanged();
}

void DashboardViewModel::setLastActionWasError(bool wasError)
{
    m_lastActionWasError = wasError;
    emit lastActionWasErrorChanged();
}

void DashboardViewModel::setMessage(QString message, bool wasError)
{
    setLastActionMessage(std::move(message));
    setLastActionWasError(wasError);
}

void DashboardViewModel::setUnresponsive(QSet<qint32> ids, std::vector<ProcessInfoEntry> rows)
{
    // Every check ends here, mostly with the lists it found before: each row of the window
    // rereads these.
    publish(this, m_unresponsiveProcessIDs, std::move(ids), &DashboardViewModel::unresponsiveProcessIDsChanged);
    publish(this, m_unresponsiveProcesses, std::move(rows), &DashboardViewModel::unresponsiveProcessesChanged);
}

void DashboardViewModel::setPausedProcessIDs(QSet<qint32> ids)
{
    publish(this, m_pausedProcessIDs, std::move(ids), &DashboardViewModel::pausedProcessIDsChanged);
}

void DashboardViewModel::setRestartingProcessIDs(QSet<qint32> ids)
{
    publish(this, m_restartingProcessIDs, std::move(ids), &DashboardViewModel::restartingProcessIDsChanged);
}

void DashboardViewModel::setIgnoredUnresponsivePIDs(QSet<qint32> ids)
{
    publish(this, m_ignoredUnresponsivePIDs, std::move(ids), &DashboardViewModel::ignoredUnresponsivePIDsChanged);
}

void DashboardViewModel::setRejuvenating(bool value)
{
    m_isRejuvenatingProcesses = value;
    emit isRejuvenatingProcessesChanged();
}

void DashboardViewModel::setPurgingManually(bool value)
{
    m_isPurgingManually = value;
    emit isPurgingManuallyChanged();
}

void DashboardViewModel::setLastPurgeFreedText(std::optional<QString> text)
{
    m_lastPurgeFreedText = std::move(text);
    emit lastPurgeFreedTextChanged();
}

void DashboardViewModel::startRefreshing()
{
    if (m_fastTimer || m_slowTimer)
        return;
    refreshFast();
    refreshSlow();
    // The timers belong to this object, so their ticks never outlive it.
    m_fastTimer = m_env.clock->startRepeating(std::chrono::milliseconds(qint64(fastPollIntervalSeconds * 1000)),
                                              [this] { refreshFast(); });
    m_slowTimer = m_env.clock->startRepeating(std::chrono::milliseconds(qint64(slowPollIntervalSeconds * 1000)),
                                              [this] { refreshSlow(); });
}

void DashboardViewModel::stopRefreshing()
{
    m_fastTimer.reset();
    m_slowTimer.reset();
}

void DashboardViewModel::refreshNow()
{
    // Asked for, every figure is sampled, whatever page is open.
    const SampledFigures held = std::exchange(m_sampledFigures, SampledFigures::all);
    refresh();
    m_sampledFigures = held;
}

void DashboardViewModel::refresh()
{
    refreshFast();
    refreshSlow();
}

void DashboardViewModel::setSampledFigures(SampledFigures figures)
{
    if (m_sampledFigures == figures)
        return;
    m_sampledFigures = figures;
    // Back to every figure on the fast tick: those the page did not sample are read at once.
    if (figures == SampledFigures::all && isRefreshing())
        refreshFast();
}

void DashboardViewModel::refreshFast()
{
    const SampledFigures figures = m_sampledFigures;
    const bool all = figures == SampledFigures::all;
    sampleFast(all || figures == SampledFigures::memory, all || figures == SampledFigures::processor,
               all || figures == SampledFigures::network);
}

void DashboardViewModel::sampleFast(bool memory, bool cpu, bool network)
{
    if (!memory && !cpu && !network)
        return;
    auto work = BackgroundWork::run([collectors = m_env.collectors, memory, cpu, network] {
        FastSample sample;
        if (memory)
            sample.memory = collectors->memory();
        if (cpu)
            sample.cpu = collectors->cpuLoad();
        if (network)
            sample.network = collectors->networkThroughput();
        return sample;
    });
    BackgroundWork::whenDone(work, this, [this](QFuture<FastSample> done) {
        if (done.resultCount() > 0)
            applyFastSample(done.result());
    });
}

void DashboardViewModel::applyFastSample(const FastSample& sample)
{
    if (sample.memory) {
        publish(this, m_memory, sample.memory, &DashboardViewModel::memoryChanged);
        m_memoryHistory.record(DashboardRules::usedMemoryFraction(*sample.memory));
        emit memoryHistoryChanged();
    }
    if (sample.cpu) {
        publish(this, m_cpu, sample.cpu, &DashboardViewModel::cpuChanged);
        m_cpuHistory.record(sample.cpu->load);
        emit cpuHistoryChanged();
        m_cpuUserHistory.record(sample.cpu->userFraction);
        emit cpuUserHistoryChanged();
        m_cpuSystemHistory.record(sample.cpu->systemFraction);
        emit cpuSystemHistoryChanged();
    }
    if (sample.network) {
        publish(this, m_network, sample.network, &DashboardViewModel::networkChanged);
        const double total = sample.network->uploadBytesPerSecond + sample.network->downloadBytesPerSecond;
        if (m_networkRollingMaxBytesPerSecond <= total)
            m_networkRollingMaxBytesPerSecond = total;
        m_networkHistory.record(std::clamp(total / m_networkRollingMaxBytesPerSecond, 0.0, 1.0));
        emit networkHistoryChanged();
    }
}

void DashboardViewModel::refreshSlow()
{
    // The dashboard stays in view beside an open page, so every figure it shows is read here
    // whatever the page: the fast figures the page does not sample come with the slow tick
    // (one sample old at most), the page's own still with every fast one.
    const SampledFigures figures = m_sampledFigures;
    if (figures != SampledFigures::all)
        sampleFast(figures != SampledFigures::memory, figures != SampledFigures::processor,
                   figures != SampledFigures::network);
    DashboardCollectors& collectors = *m_env.collectors;
    if (auto disk = collectors.disk(QStringLiteral("/")))
        publish(this, m_disk, std::move(disk), &DashboardViewModel::diskChanged);
    // Charge and health from one reading, so the two never describe different moments.
    PowerSample power = collectors.power();
    if (power.battery)
        publish(this, m_battery, std::move(power.battery), &DashboardViewModel::batteryChanged);
    if (power.health)
        publish(this, m_batteryHealth, std::move(power.health), &DashboardViewModel::batteryHealthChanged);
    publish(this, m_thermalLevel, collectors.thermalLevel(), &DashboardViewModel::thermalLevelChanged);
    if (auto temperature = collectors.cpuTemperatureCelsius())
        publish(this, m_cpuTemperatureCelsius, temperature, &DashboardViewModel::cpuTemperatureCelsiusChanged);
    if (auto uptime = collectors.uptime())
        publish(this, m_uptimeSeconds, uptime, &DashboardViewModel::uptimeSecondsChanged);

    struct Lists
    {
        std::vector<ProcessInfoEntry> processes;
        std::vector<FanReading> fans;
    };
    auto work = BackgroundWork::run([collectors = m_env.collectors, mode = m_processSortMode,
                                     limit = m_topProcessesLimit] {
        // Read on this thread alone, a sample's rows cost the least processor time (helpers
        // woken for them cost more than they take over); the milliseconds more go unseen.
        const platform::ParallelEach::CallingThreadOnly frugal;
        Lists lists;
        lists.processes = collectors->topProcesses(mode, limit);
        lists.fans = collectors->fans();
        return lists;
    });
    BackgroundWork::whenDone(work, this, [this](QFuture<Lists> done) {
        if (done.resultCount() == 0)
            return;
        Lists lists = done.result();
        applySlowLists(std::move(lists.processes));
        publish(this, m_fans, std::move(lists.fans), &DashboardViewModel::fansChanged);
    });
}

void DashboardViewModel::applySlowLists(std::vector<ProcessInfoEntry> processes)
{
    if (processes.empty())
        return;
    // The rows are compared whole: a row whose process changed (another start time under
    // the same pid) or whose figure moved is published with it.
    if (processes != topProcesses())
        showTopProcesses(DashboardValues::processes(processes));
    QMetaObject::invokeMethod(
        this, [this, rows = processes]() mutable { checkResponsiveness(std::move(rows)); }, Qt::QueuedConnection);
    if (m_memory) {
        publish(this, m_ramPressureDiagnostics,
                std::optional<RamPressureDiagnostics>(RamPressureOptimizer::shared().analyze(
                    DashboardRules::memorySnapshots(processes), m_memory->totalBytes,
                    m_memory->swapUsedBytes.value_or(0), m_memory->swapTotalBytes.value_or(0))),
                &DashboardViewModel::ramPressureDiagnosticsChanged);
    }
}

void DashboardViewModel::resample()
{
    m_env.collectors->invalidateProcessCache();
    refresh();
    QMetaObject::invokeMethod(
        this, [this, rows = topProcesses()]() mutable { checkResponsiveness(std::move(rows)); },
        Qt::QueuedConnection);
}

} // namespace zelvix
