#include "ProcessPagePresenters.h"

#include "DetailFormat.h"
#include "LegendEntry.h"
#include "MemoryDetailPresenter.h"
#include "ProcessInspectorPresenter.h"
#include "RamPressurePresenter.h"
#include "Text.h"
#include "Tint.h"

#include <cmath>

namespace zelvix {

ProcessPagePresenters::ProcessPagePresenters(QObject* parent) : QObject(parent) {}

MemoryPageContent ProcessPagePresenters::memoryDetail(const DashboardMemoryItem& memoryValue,
                                                      const QList<DashboardProcessItem>& topProcesses,
                                                      const QString&) const
{
    MemoryPageContent page;
    const std::optional<MemoryStats> memory = memoryValue.optionalRecord();
    page.hasSample = memory.has_value();
    if (!memory)
        return page;
    const MemoryStats& s = *memory;
    const double f = MemoryDetailPresenter::usedFraction(s);
    const QString total = MemoryDetailPresenter::bytes(s.totalBytes);
    const DetailFormat::SplitBytes available = DetailFormat::splitBytes(
        std::int64_t(std::min<std::uint64_t>(s.availableBytes, std::numeric_limits<std::int64_t>::max())),
        platform::ByteCountStyle::memory);
    std::vector<ProcessInfoEntry> top;
    top.reserve(std::size_t(topProcesses.size()));
    for (const DashboardProcessItem& row : topProcesses)
        top.push_back(row.entry());
    QList<MemoryRowItem> rows;
    for (const MemoryStructureRow& row : MemoryDetailPresenter::structureRows(s))
        rows.push_back({row.title, MemoryDetailPresenter::bytes(row.bytes), row.color, row.showsPurge});
    page.subtitle = total;
    page.fraction = f;
    page.usageColor = MemoryDetailPresenter::usageColor(f);
    page.ringLabel = DetailFormat::percentInt(f);
    page.availableValue = available.value;
    page.availableUnit = available.unit;
    page.availableCaption = t(LocalizedKey::detailAvailableFromCaption, total);
    page.rows = rows;
    page.segments = MemoryDetailPresenter::consumerSegments(s, top);
    page.usageCard = MemoryDetailPresenter::usageCard(s);
    page.pressureCard = MemoryDetailPresenter::pressureCard(s);
    if (s.gpuStats)
        page.gpu = MemoryDetailPresenter::gpuFigures(*s.gpuStats, m_locale);
    page.compressionCard = MemoryDetailPresenter::compressionCard(s);
    page.swapCard = MemoryDetailPresenter::swapCard(s);
    return page;
}

RamPressureSectionContent ProcessPagePresenters::ramPressure(const DashboardRamPressureItem& value) const
{
    const std::optional<RamPressureDiagnostics> d = value.optionalRecord();
    if (!d)
        return {};
    RamPressureSectionContent section;
    section.scoreText = RamPressurePresenter::scoreText(d->pressureScore);
    section.scoreColor = RamPressurePresenter::scoreColor(d->pressureScore);
    section.rows = RamPressurePresenter::rows(*d);
    section.advice = RamPressurePresenter::advice(*d).value_or(QString());
    return section;
}

ProcessInspectorContent ProcessPagePresenters::processInspector(const DashboardProcessItem& entry, const QString&) const
{
    const ProcessInfoEntry& e = entry.entry();
    const bool canTerminate = e.canTerminate();
    const InspectorActions actions = ProcessInspectorPresenter::actions(e, canTerminate, {});
    ProcessInspectorContent shown;
    shown.name = e.name;
    shown.architecture = e.architectureDescription();
    shown.showsGuardian =
        ProcessInspectorPresenter::showsGuardianBadge(canTerminate, canTerminate && e.isSafeToSoftReset());
    shown.identifierLine = ProcessInspectorPresenter::identifierLine(e);
    shown.cards = ProcessInspectorPresenter::cards(e, m_locale);
    shown.showsPath = ProcessInspectorPresenter::showsPathCard(e.executablePath);
    shown.path = e.executablePath.value_or(QString());
    shown.rejuvenate = actions.rejuvenate;
    shown.efficiency = actions.efficiency;
    shown.pause = actions.pause;
    shown.quit = actions.quit;
    shown.quitText = actions.quitText;
    shown.isPaused = e.isPaused;
    shown.isEfficiencyMode = e.isEfficiencyMode;
    return shown;
}

} // namespace zelvix
