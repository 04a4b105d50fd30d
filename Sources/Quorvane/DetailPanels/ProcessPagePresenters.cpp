#include "ProcessPagePresenters.h"

#include "CPUDetailPresenter.h"
#include "DashboardRamPressureItem.h"
#include "DashboardRecords.h"
#include "DashboardValues.h"
#include "DetailFormat.h"
#include "LegendEntry.h"
#include "MemoryDetailPresenter.h"
#include "ProcessInspectorPresenter.h"
#include "RamPressurePresenter.h"
#include "Text.h"
#include "Tint.h"
#include "VariantRecords.h"

#include <cmath>

namespace zelvix {

ProcessPagePresenters::ProcessPagePresenters(QObject* parent) : QObject(parent) {}

namespace {

std::optional<double> known(double value)
{
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

} // namespace

CPUPageContent ProcessPagePresenters::cpuDetail(const QVariant& cpuValue, double temperature, double uptime,
                                                const QList<double>& userHistory, const QList<double>& history,
                                                const QString&) const
{
    CPUPageContent page;
    page.chipName = CPUDetailPresenter::hostChipName();
    const std::optional<CPUStats> cpu = DashboardRecords::cpu(cpuValue);
    page.hasSample = cpu.has_value();
    if (!cpu)
        return page;
    page.ringColor = CPUDetailPresenter::loadColor(cpu->load);
    page.ringLabel = DetailFormat::percentInt(cpu->load);
    page.loadFigure = CPUDetailPresenter::percentFigure(cpu->load, m_locale);
    page.legend = QList<LegendEntry>{
        {t(LocalizedKey::detailCPUIdleLabel), CPUDetailPresenter::percentFigure(cpu->idleFraction, m_locale),
         Tints::color(Tint::secondary)},
        {t(LocalizedKey::detailCPUUserLabel), CPUDetailPresenter::percentFigure(cpu->userFraction, m_locale),
         Tints::color(Tint::accent)},
        {t(LocalizedKey::detailCPUSystemLabel), CPUDetailPresenter::percentFigure(cpu->systemFraction, m_locale),
         QColor::fromRgbF(0.98f, 0.4f, 0.42f)},
    };
    page.chartSamples = CPUDetailPresenter::chartSamples(userHistory, history);
    page.cores = CPUDetailPresenter::coreCells(*cpu);
    page.coresLabel = CPUDetailPresenter::coresLabel(cpu->coreLoads.size());
    page.uptimeCard = CPUDetailPresenter::uptimeCard(known(uptime));
    page.temperatureCard = CPUDetailPresenter::temperatureCard(known(temperature));
    page.topologyCard = CPUDetailPresenter::topologyCard(*cpu);
    page.loadAverageCard = CPUDetailPresenter::loadAverageCard(*cpu);
    page.processesThreadsCard = CPUDetailPresenter::processesThreadsCard(*cpu);
    return page;
}

MemoryPageContent ProcessPagePresenters::memoryDetail(const QVariant& memoryValue,
                                                      const QList<DashboardProcessItem>& topProcesses,
                                                      const QString&) const
{
    MemoryPageContent page;
    const std::optional<MemoryStats> memory = DashboardRecords::memory(memoryValue);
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

std::optional<RamPressureDiagnostics> ProcessPagePresenters::ramPressureDiagnostics(const QVariant& value)
{
    // The state's own value is read as it is; a map (a test's fixture) field by field.
    if (value.metaType() == QMetaType::fromType<DashboardRamPressureItem>())
        return value.value<DashboardRamPressureItem>().optionalRecord();
    const std::optional<QVariantMap> fields = DashboardRecords::fields(value);
    if (!fields)
        return std::nullopt;
    RamPressureDiagnostics d;
    d.pressureScore = fields->value(QStringLiteral("pressureScore")).toInt();
    d.recommendations = fields->value(QStringLiteral("recommendations")).toStringList();
    for (const QVariant& item : VariantRecords::elements(fields->value(QStringLiteral("categorizedUsages")))) {
        const QVariantMap usage = item.toMap();
        const auto category = ProcessMemoryCategories::fromRawValue(usage.value(QStringLiteral("category")).toString());
        if (!category)
            continue;
        CategorizedMemoryUsage parsed;
        parsed.category = *category;
        parsed.totalBytes = std::uint64_t(std::max(0.0, usage.value(QStringLiteral("totalBytes")).toDouble()));
        parsed.processCount = usage.value(QStringLiteral("processCount")).toInt();
        d.categorizedUsages.push_back(parsed);
    }
    return d;
}

RamPressureSectionContent ProcessPagePresenters::ramPressure(const QVariant& value) const
{
    const std::optional<RamPressureDiagnostics> d = ramPressureDiagnostics(value);
    if (!d)
        return {};
    RamPressureSectionContent section;
    section.scoreText = RamPressurePresenter::scoreText(d->pressureScore);
    section.scoreColor = RamPressurePresenter::scoreColor(d->pressureScore);
    section.rows = RamPressurePresenter::rows(*d);
    section.advice = RamPressurePresenter::advice(*d).value_or(QString());
    return section;
}

ProcessInspectorContent ProcessPagePresenters::processInspector(const QVariant& value, const QString&) const
{
    ProcessInfoEntry e;
    if (value.metaType() == QMetaType::fromType<DashboardProcessItem>()) {
        e = value.value<DashboardProcessItem>().entry();
    } else {
        const std::optional<QVariantMap> fields = DashboardRecords::fields(value);
        if (!fields)
            return {};
        e = DashboardValues::processFromMap(*fields);
    }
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
