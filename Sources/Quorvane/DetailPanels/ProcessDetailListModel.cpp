#include "ProcessDetailListModel.h"

#include "ActionsPresenter.h"
#include "DashboardValues.h"
#include "details/InsightCardLevel.h"
#include "details/ProcessDetailRowPresenter.h"
#include "ProcessTable.h"
#include "RunningDesktopApplications.h"
#include "preferences/Settings.h"
#include "monitoring/ProcessList.h"
#include "monitoring/TerminalAncestry.h"
#include "texts/Text.h"

#include <algorithm>
#include <cmath>

namespace zelvix {
namespace {

/// A pid the kernel hands out again is another process.
QString rowIdOf(const ProcessInfoEntry& e)
{
    return QString::number(e.id) + QLatin1Char(':') + QString::number(e.startTime);
}

} // namespace

ProcessDetailListModel::ProcessDetailListModel(QObject* parent)
    : ProcessDetailListModel(RunningDesktopApplications::shared(), parent)
{
}

ProcessDetailListModel::ProcessDetailListModel(platform::RunningApplicationList& applications, QObject* parent)
    : ProcessDetailListModel(applications, platform::ProcessTable::system(), parent)
{
}

ProcessDetailListModel::ProcessDetailListModel(platform::RunningApplicationList& applications,
                                               platform::ProcessTable& table, QObject* parent)
    : RecordList<ProcessDetailRowItem>(parent), m_applications(std::make_unique<ActionsPresenter>(applications)),
      m_table(table)
{
    // The rows hold their labels in the interface language.
    connect(&Settings::shared(), &Settings::languageChanged, this, &ProcessDetailListModel::rebuild);
}

ProcessDetailListModel::~ProcessDetailListModel() = default;

void ProcessDetailListModel::setProcesses(const QList<DashboardProcessItem>& processes)
{
    // Told before the rows change, so the rows this sample adds already read it.
    if (!processes.isEmpty() && m_samplesTaken < 2 && ++m_samplesTaken == 2)
        emit barsGrowInChanged();
    m_processes = processes;
    rebuildWhenSeen();
    emit processesChanged();
}

QList<int> ProcessDetailListModel::unresponsiveProcessIDs() const
{
    return DashboardValues::ids(m_unresponsive);
}

void ProcessDetailListModel::setUnresponsiveProcessIDs(const QList<int>& ids)
{
    m_unresponsive = QSet<qint32>(ids.cbegin(), ids.cend());
    rebuildWhenSeen();
    emit processesChanged();
}

void ProcessDetailListModel::setIsCPUView(bool isCPUView)
{
    if (m_isCPUView == isCPUView)
        return;
    m_isCPUView = isCPUView;
    rebuild();
    emit processesChanged();
}

void ProcessDetailListModel::setFilterQuery(const QString& query)
{
    if (m_filterQuery == query)
        return;
    m_filterQuery = query;
    rebuild();
    emit filterQueryChanged();
}

void ProcessDetailListModel::setSelectedFilter(ProcessCategoryFilter filter)
{
    if (!ProcessCategoryFilters::isKnown(filter) || filter == m_filter)
        return;
    m_filter = filter;
    rebuild();
    emit selectedFilterChanged();
}

void ProcessDetailListModel::setLocale(const QLocale& locale)
{
    m_locale = locale;
    rebuild();
}

void ProcessDetailListModel::setInView(bool inView)
{
    if (m_inView == inView)
        return;
    m_inView = inView;
    if (m_inView && m_rebuildWhenSeen)
        rebuild();
    emit inViewChanged();
}

void ProcessDetailListModel::rebuildWhenSeen()
{
    if (m_inView)
        rebuild();
    else
        m_rebuildWhenSeen = true;
}

void ProcessDetailListModel::toggleSpin()
{
    m_isSpinning = !m_isSpinning;
    emit isSpinningChanged();
}

void ProcessDetailListModel::inspect(const DashboardProcessItem& entry)
{
    ProcessInfoEntry snapshot = entry.entry();
    snapshot.isUnresponsive = m_unresponsive.contains(snapshot.id);
    // The rows carry no descriptors (no list shows them): the inspector's are the process's
    // own as it opens, one listing of a process that is still the row's. Without one (the
    // process ended, or its pid names another by now) the inspector says they were not read.
    const auto descriptors = ProcessList::descriptorsNow(m_table, snapshot);
    if (descriptors) {
        snapshot.openFileCount = descriptors->files;
        snapshot.openSocketCount = descriptors->sockets;
        snapshot.totalFdCount = descriptors->total;
    }
    m_inspected = DashboardProcessItem(std::move(snapshot), descriptors);
    emit inspectedProcessChanged();
}

void ProcessDetailListModel::closeInspector()
{
    if (!m_inspected)
        return;
    m_inspected.reset();
    emit inspectedProcessChanged();
}

ProcessQuitLook ProcessDetailListModel::quitLook(bool isUnresponsive, bool isHovered) const
{
    return ProcessDetailRowPresenter::quitLook(isUnresponsive, isHovered);
}

QString ProcessDetailListModel::quitText(bool isUnresponsive, const QString&) const
{
    return ProcessDetailRowPresenter::quitText(isUnresponsive, t("detailProcessQuitAction"_key));
}

QString ProcessDetailListModel::hungSubtitle(const QString&) const
{
    return t("processHungDetectedSubtitle"_key, m_hungCount);
}

QList<qint32> ProcessDetailListModel::rowIds() const
{
    QList<qint32> ids;
    for (int row = 0; row < count(); ++row)
        ids.append(at(row).entry.id());
    return ids;
}

bool ProcessDetailListModel::isActiveApplication(qint32 pid) const
{
    return m_applications->isActiveApplication(pid);
}

void ProcessDetailListModel::recount()
{
    const auto isActive = [this](qint32 pid) { return isActiveApplication(pid); };
    int issues = 0, background = 0, diskIO = 0, paused = 0, hung = 0;
    for (const auto& [entry, map] : m_sorted) {
        issues += ProcessListRules::belongs(entry, ProcessCategoryFilter::Issues, m_unresponsive, isActive);
        background += ProcessListRules::belongs(entry, ProcessCategoryFilter::Background, m_unresponsive, isActive);
        diskIO += ProcessListRules::hasDiskActivity(entry);
        paused += entry.isPaused;
        hung += m_unresponsive.contains(entry.id);
    }
    const bool changed = issues != m_issuesCount || background != m_backgroundCount || diskIO != m_diskIOCount ||
                         paused != m_pausedCount || hung != m_hungCount;
    m_issuesCount = issues;
    m_backgroundCount = background;
    m_diskIOCount = diskIO;
    m_pausedCount = paused;
    m_hungCount = hung;
    if (changed)
        emit countsChanged();
}

void ProcessDetailListModel::rebuild()
{
    m_rebuildWhenSeen = false;
    m_sorted.clear();
    for (const DashboardProcessItem& shown : std::as_const(m_processes))
        m_sorted.emplace_back(shown.entry(), shown);
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](const auto& a, const auto& b) {
        return m_isCPUView ? a.first.cpuPercent > b.first.cpuPercent : a.first.memoryBytes > b.first.memoryBytes;
    });
    recount();

    const auto isActive = [this](qint32 pid) { return isActiveApplication(pid); };
    std::vector<const std::pair<ProcessInfoEntry, DashboardProcessItem>*> shown;
    QList<double> barValues;
    for (const auto& item : m_sorted) {
        if (!ProcessListRules::belongs(item.first, m_filter, m_unresponsive, isActive) ||
            !ProcessListRules::matchesQuery(item.first.name, m_filterQuery))
            continue;
        shown.push_back(&item);
        const double bar = ProcessListRules::barValue(item.first, m_isCPUView);
        if (std::isfinite(bar))
            barValues.append(bar);
    }
    const double barMax = ProcessListRules::barMax(barValues);

    const QStringList protectedNames = Settings::shared().protectedProcessNames();
    const QString quitLabel = t("detailProcessQuitAction"_key);
    // Each walk up the tree reads the kernel's files; the rows share most ancestors, and a
    // row that stays under the same parent keeps the answer of an earlier sample.
    TerminalAncestry ancestry(m_table);
    QHash<QString, TerminalChild> terminalChildren;

    std::vector<ProcessDetailRowItem> rows;
    QList<QString> processes;
    QHash<QString, QString> icons;
    for (const auto* item : shown) {
        const ProcessInfoEntry& e = item->first;
        ProcessDetailRowItem row;
        const QString process = rowIdOf(e);
        row.entry = item->second;
        row.rowName = QStringLiteral("processRow_") + QString::number(e.id);
        row.name = e.name;
        row.value = m_isCPUView ? ProcessListRules::cpuValue(e.cpuPercent, m_locale)
                                : ProcessListRules::memoryValue(e.memoryBytes);
        row.level = m_isCPUView ? ProcessListRules::cpuLevel(e.cpuPercent)
                                : ProcessListRules::memoryLevel(e.memoryBytes);
        const double bar = ProcessListRules::barValue(e, m_isCPUView);
        row.hasBar = std::isfinite(bar);
        row.barFraction = row.hasBar ? bar / barMax : 0;
        row.subDetailLead = ProcessListRules::subDetailLead(m_isCPUView);
        const ProcessListRules::SubDetailParts parts = ProcessListRules::subDetailParts(e, m_isCPUView);
        row.subDetail = parts.head + parts.symbol + parts.traffic;
        row.subDetailHead = parts.head;
        row.diskTrafficSymbol = parts.symbol;
        row.diskTraffic = parts.traffic;
        // Only regular applications show their own icon; reading their launcher entry and
        // drawing it is done once per process, not on every sample. A process that is no
        // application yet (its window still to come) is asked again.
        const auto known = m_icons.constFind(process);
        row.icon = known != m_icons.cend() ? *known : m_applications->applicationIcon(e.id);
        if (!row.icon.isEmpty())
            icons.insert(process, row.icon);
        ProcessRowFlags flags;
        flags.canQuit = e.canTerminate();
        flags.isPaused = e.isPaused;
        flags.isLeakSuspect = e.isLeakSuspect;
        flags.isZombie = e.isZombie;
        // The hung set alone decides; the entry's own flag is not read.
        flags.isUnresponsive = m_unresponsive.contains(e.id);
        flags.isEfficiencyMode = e.isEfficiencyMode;
        flags.isThreadBloated = ProcessListRules::isThreadBloated(e);
        const auto isTerminalChild = [&](qint32 parent) {
            const auto known = m_terminalChildren.constFind(process);
            const TerminalChild answer = known != m_terminalChildren.cend() && known->parentPid == parent
                                             ? *known
                                             : TerminalChild{parent, ancestry.isTerminalChild(parent)};
            terminalChildren.insert(process, answer);
            return answer.isTerminalChild;
        };
        flags.isProtectedByGuardian = flags.canQuit && !e.isSafeToSoftReset(protectedNames, isTerminalChild);
        row.canQuit = flags.canQuit;
        row.isPaused = flags.isPaused;
        row.isEfficiencyMode = flags.isEfficiencyMode;
        row.isUnresponsive = flags.isUnresponsive;
        row.isProtectedByGuardian = flags.isProtectedByGuardian;
        row.statusBadge = ProcessDetailRowPresenter::statusBadge(flags);
        row.statusBadgeName = ProcessDetailRowPresenter::statusBadgeName(row.statusBadge);
        row.statusBadgeSymbol = ProcessDetailRowPresenter::statusBadgeSymbol(row.statusBadge);
        row.statusBadgeText = ProcessDetailRowPresenter::statusBadgeText(row.statusBadge);
        row.quitText = ProcessDetailRowPresenter::quitText(flags.isUnresponsive, quitLabel);
        const ProcessRowButtons buttons = ProcessDetailRowPresenter::buttons(flags);
        row.showsRejuvenate = buttons.rejuvenate;
        row.showsEfficiency = buttons.efficiency;
        row.showsPause = buttons.pause;
        row.showsInspect = buttons.inspect;
        row.showsQuit = buttons.quit;
        const ProcessDetailLine line = ProcessDetailRowPresenter::detailLine(row.subDetail, flags);
        row.showsDetailLine = line.line;
        row.showsSubDetail = line.subDetail;
        row.showsEfficiencyBadge = line.efficiencyBadge;
        row.showsGuardianBadge = line.guardianBadge;
        rows.push_back(std::move(row));
        processes.append(process);
    }
    const QList<QString> rowIds = m_rowIds.assign(processes);
    for (std::size_t at = 0; at < rows.size(); ++at)
        rows[at].id = rowIds[qsizetype(at)];
    // A process the search or category hides keeps its icon for when it shows again.
    for (const auto& item : m_sorted) {
        const QString id = rowIdOf(item.first);
        if (!icons.contains(id) && m_icons.contains(id))
            icons.insert(id, m_icons.value(id));
    }
    m_icons = std::move(icons);
    // Rows the search or category hides are asked again when they show.
    m_terminalChildren = std::move(terminalChildren);
    m_barMax = barMax;
    setRows(rows);
    emit rowsChanged();
}

} // namespace zelvix
