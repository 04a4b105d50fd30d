#include "ProcessDetailListModel.h"

#include "ActionsPresenter.h"
#include "DashboardValues.h"
#include "InsightCardLevel.h"
#include "ProcessDetailRowPresenter.h"
#include "RunningDesktopApplications.h"
#include "Settings.h"
#include "TerminalAncestry.h"
#include "Text.h"
#include "VariantRecords.h"

#include <algorithm>
#include <cmath>

namespace zelvix {

struct ProcessDetailListModel::Row
{
    QVariantMap entry;
    qint32 id = 0;
    QString name;
    QString value;
    QString level;
    QVariant barFraction;
    QString subDetail;
    ProcessRowFlags flags;
    QString statusBadge;
    ProcessRowButtons buttons;
    ProcessDetailLine detailLine;
};

ProcessDetailListModel::ProcessDetailListModel(QObject* parent)
    : ProcessDetailListModel(RunningDesktopApplications::shared(), parent)
{
}

ProcessDetailListModel::ProcessDetailListModel(platform::RunningApplicationList& applications, QObject* parent)
    : QAbstractListModel(parent), m_applications(std::make_unique<ActionsPresenter>(applications))
{
}

ProcessDetailListModel::~ProcessDetailListModel() = default;

int ProcessDetailListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ProcessDetailListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_rows.size())
        return {};
    const Row& row = m_rows.at(std::size_t(index.row()));
    switch (role) {
    case EntryRole: return row.entry;
    case NameRole: return row.name;
    case ValueRole: return row.value;
    case LevelRole: return row.level;
    case BarFractionRole: return row.barFraction;
    case SubDetailRole: return row.subDetail;
    // Only regular applications show their own icon; looked up as the row is drawn.
    case IconRole: return m_applications->applicationIcon(row.id);
    case CanQuitRole: return row.flags.canQuit;
    case IsPausedRole: return row.flags.isPaused;
    case IsEfficiencyModeRole: return row.flags.isEfficiencyMode;
    case IsUnresponsiveRole: return row.flags.isUnresponsive;
    case IsProtectedByGuardianRole: return row.flags.isProtectedByGuardian;
    case StatusBadgeRole: return row.statusBadge;
    case ShowsRejuvenateRole: return row.buttons.rejuvenate;
    case ShowsEfficiencyRole: return row.buttons.efficiency;
    case ShowsPauseRole: return row.buttons.pause;
    case ShowsInspectRole: return row.buttons.inspect;
    case ShowsQuitRole: return row.buttons.quit;
    case ShowsDetailLineRole: return row.detailLine.line;
    case ShowsSubDetailRole: return row.detailLine.subDetail;
    case ShowsEfficiencyBadgeRole: return row.detailLine.efficiencyBadge;
    case ShowsGuardianBadgeRole: return row.detailLine.guardianBadge;
    default: return {};
    }
}

QHash<int, QByteArray> ProcessDetailListModel::roleNames() const
{
    return {
        {EntryRole, "entry"},
        {NameRole, "name"},
        {ValueRole, "value"},
        {LevelRole, "level"},
        {BarFractionRole, "barFraction"},
        {SubDetailRole, "subDetail"},
        {IconRole, "icon"},
        {CanQuitRole, "canQuit"},
        {IsPausedRole, "isPaused"},
        {IsEfficiencyModeRole, "isEfficiencyMode"},
        {IsUnresponsiveRole, "isUnresponsive"},
        {IsProtectedByGuardianRole, "isProtectedByGuardian"},
        {StatusBadgeRole, "statusBadge"},
        {ShowsRejuvenateRole, "showsRejuvenate"},
        {ShowsEfficiencyRole, "showsEfficiency"},
        {ShowsPauseRole, "showsPause"},
        {ShowsInspectRole, "showsInspect"},
        {ShowsQuitRole, "showsQuit"},
        {ShowsDetailLineRole, "showsDetailLine"},
        {ShowsSubDetailRole, "showsSubDetail"},
        {ShowsEfficiencyBadgeRole, "showsEfficiencyBadge"},
        {ShowsGuardianBadgeRole, "showsGuardianBadge"},
    };
}

void ProcessDetailListModel::setProcesses(const QVariantList& processes)
{
    m_processes = processes;
    rebuild();
    emit processesChanged();
}

QVariantList ProcessDetailListModel::unresponsiveProcessIDs() const
{
    return DashboardValues::ids(m_unresponsive);
}

void ProcessDetailListModel::setUnresponsiveProcessIDs(const QVariantList& ids)
{
    m_unresponsive = VariantRecords::idSet(ids);
    rebuild();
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

QString ProcessDetailListModel::selectedFilter() const
{
    return ProcessCategoryFilters::rawValue(m_filter);
}

void ProcessDetailListModel::setSelectedFilter(const QString& filter)
{
    const auto parsed = ProcessCategoryFilters::fromRawValue(filter);
    if (!parsed || *parsed == m_filter)
        return;
    m_filter = *parsed;
    rebuild();
    emit selectedFilterChanged();
}

QVariant ProcessDetailListModel::inspectedProcess() const
{
    return m_inspected ? QVariant(*m_inspected) : QVariant();
}

void ProcessDetailListModel::setLocale(const QLocale& locale)
{
    m_locale = locale;
    rebuild();
}

void ProcessDetailListModel::toggleSpin()
{
    m_isSpinning = !m_isSpinning;
    emit isSpinningChanged();
}

void ProcessDetailListModel::inspect(const QVariantMap& entry)
{
    QVariantMap snapshot = entry;
    snapshot.insert(QStringLiteral("isUnresponsive"), m_unresponsive.contains(entry.value(QStringLiteral("id")).toInt()));
    m_inspected = snapshot;
    emit inspectedProcessChanged();
}

void ProcessDetailListModel::closeInspector()
{
    if (!m_inspected)
        return;
    m_inspected.reset();
    emit inspectedProcessChanged();
}

QString ProcessDetailListModel::quitLook(bool isUnresponsive, bool isHovered) const
{
    return ProcessDetailRowPresenter::quitLookName(ProcessDetailRowPresenter::quitLook(isUnresponsive, isHovered));
}

QString ProcessDetailListModel::quitText(bool isUnresponsive) const
{
    return ProcessDetailRowPresenter::quitText(isUnresponsive, t(LocalizedKey::detailProcessQuitAction));
}

QString ProcessDetailListModel::hungSubtitle(const QVariant&) const
{
    return t(LocalizedKey::processHungDetectedSubtitle, m_hungCount);
}

QList<qint32> ProcessDetailListModel::rowIds() const
{
    QList<qint32> ids;
    for (const Row& row : m_rows)
        ids.append(row.id);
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
        issues += ProcessListRules::belongs(entry, ProcessCategoryFilter::issues, m_unresponsive, isActive);
        background += ProcessListRules::belongs(entry, ProcessCategoryFilter::background, m_unresponsive, isActive);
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
    m_sorted.clear();
    for (const QVariant& value : std::as_const(m_processes)) {
        const QVariantMap map = value.toMap();
        m_sorted.emplace_back(DashboardValues::processFromMap(map), map);
    }
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](const auto& a, const auto& b) {
        return m_isCPUView ? a.first.cpuPercent > b.first.cpuPercent : a.first.memoryBytes > b.first.memoryBytes;
    });
    recount();

    const auto isActive = [this](qint32 pid) { return isActiveApplication(pid); };
    std::vector<const std::pair<ProcessInfoEntry, QVariantMap>*> shown;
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
    // Each walk up the tree reads the kernel's files; the rows share most ancestors.
    TerminalAncestry ancestry;
    const auto isTerminalChild = [&ancestry](qint32 parent) { return ancestry.isTerminalChild(parent); };

    beginResetModel();
    m_rows.clear();
    for (const auto* item : shown) {
        const ProcessInfoEntry& e = item->first;
        Row row;
        row.entry = item->second;
        row.id = e.id;
        row.name = e.name;
        row.value = m_isCPUView ? ProcessListRules::cpuValue(e.cpuPercent, m_locale)
                                : ProcessListRules::memoryValue(e.memoryBytes);
        row.level = InsightCardLevels::name(m_isCPUView ? ProcessListRules::cpuLevel(e.cpuPercent)
                                                        : ProcessListRules::memoryLevel(e.memoryBytes));
        const double bar = ProcessListRules::barValue(e, m_isCPUView);
        row.barFraction = std::isfinite(bar) ? QVariant(bar / barMax) : QVariant();
        row.subDetail = ProcessListRules::subDetail(e, m_isCPUView);
        row.flags.canQuit = e.canTerminate();
        row.flags.isPaused = e.isPaused;
        row.flags.isLeakSuspect = e.isLeakSuspect;
        row.flags.isZombie = e.isZombie;
        // The hung set alone decides; the entry's own flag is not read.
        row.flags.isUnresponsive = m_unresponsive.contains(e.id);
        row.flags.isEfficiencyMode = e.isEfficiencyMode;
        row.flags.isThreadBloated = ProcessListRules::isThreadBloated(e);
        row.flags.isProtectedByGuardian =
            row.flags.canQuit && !e.isSafeToSoftReset(protectedNames, isTerminalChild);
        row.statusBadge = ProcessDetailRowPresenter::statusBadgeName(ProcessDetailRowPresenter::statusBadge(row.flags));
        row.buttons = ProcessDetailRowPresenter::buttons(row.flags);
        row.detailLine = ProcessDetailRowPresenter::detailLine(row.subDetail, row.flags);
        m_rows.push_back(std::move(row));
    }
    m_barMax = barMax;
    endResetModel();
    emit rowsChanged();
}

} // namespace zelvix
