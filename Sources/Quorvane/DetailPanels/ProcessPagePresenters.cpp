#include "ProcessPagePresenters.h"

#include "CPUDetailPresenter.h"
#include "DashboardRecords.h"
#include "DashboardValues.h"
#include "DetailFormat.h"
#include "MemoryDetailPresenter.h"
#include "ProcessInspectorPresenter.h"
#include "QmlNullable.h"
#include "RamPressurePresenter.h"
#include "Text.h"
#include "Tint.h"
#include "VariantRecords.h"

namespace zelvix {
namespace {

QVariantMap legendEntry(const QString& label, const QString& value, const QColor& color)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}, {QStringLiteral("color"), color}};
}

} // namespace

ProcessPagePresenters::ProcessPagePresenters(QObject* parent) : QObject(parent) {}

QVariantMap ProcessPagePresenters::cpuDetail(const QVariant& cpuValue, const QVariant& temperature,
                                             const QVariant& uptime, const QVariant& userHistory,
                                             const QVariant& history, const QString&) const
{
    QVariantMap page{{QStringLiteral("chipName"), CPUDetailPresenter::hostChipName()}};
    const std::optional<CPUStats> cpu = DashboardRecords::cpu(cpuValue);
    page.insert(QStringLiteral("hasSample"), cpu.has_value());
    if (!cpu)
        return page;
    QVariantList cores;
    for (const CoreCell& cell : CPUDetailPresenter::coreCells(*cpu)) {
        cores.append(QVariantMap{{QStringLiteral("name"), cell.name},
                                 {QStringLiteral("percentText"), cell.percentText},
                                 {QStringLiteral("fraction"), cell.fraction},
                                 {QStringLiteral("color"), cell.color},
                                 {QStringLiteral("isPerformance"), cell.isPerformance}});
    }
    page.insert(QStringLiteral("ringColor"), CPUDetailPresenter::loadColor(cpu->load));
    page.insert(QStringLiteral("ringLabel"), DetailFormat::percentInt(cpu->load));
    page.insert(QStringLiteral("loadFigure"), CPUDetailPresenter::percentFigure(cpu->load, m_locale));
    page.insert(QStringLiteral("legend"),
                QVariantList{legendEntry(t(LocalizedKey::detailCPUIdleLabel),
                                         CPUDetailPresenter::percentFigure(cpu->idleFraction, m_locale),
                                         Tints::color(Tint::secondary)),
                             legendEntry(t(LocalizedKey::detailCPUUserLabel),
                                         CPUDetailPresenter::percentFigure(cpu->userFraction, m_locale),
                                         Tints::color(Tint::accent)),
                             legendEntry(t(LocalizedKey::detailCPUSystemLabel),
                                         CPUDetailPresenter::percentFigure(cpu->systemFraction, m_locale),
                                         QColor::fromRgbF(0.98f, 0.4f, 0.42f))});
    page.insert(QStringLiteral("chartSamples"),
                CPUDetailPresenter::chartSamples(DashboardRecords::samples(userHistory),
                                                 DashboardRecords::samples(history)));
    page.insert(QStringLiteral("cores"), cores);
    page.insert(QStringLiteral("coresLabel"), CPUDetailPresenter::coresLabel(cpu->coreLoads.size()));
    page.insert(QStringLiteral("uptimeCard"),
                CPUDetailPresenter::uptimeCard(DashboardRecords::number(uptime)).toVariant());
    page.insert(QStringLiteral("temperatureCard"),
                CPUDetailPresenter::temperatureCard(DashboardRecords::number(temperature)).toVariant());
    page.insert(QStringLiteral("topologyCard"), CPUDetailPresenter::topologyCard(*cpu).toVariant());
    page.insert(QStringLiteral("loadAverageCard"), CPUDetailPresenter::loadAverageCard(*cpu).toVariant());
    page.insert(QStringLiteral("processesThreadsCard"), CPUDetailPresenter::processesThreadsCard(*cpu).toVariant());
    return page;
}

QVariantMap ProcessPagePresenters::memoryDetail(const QVariant& memoryValue, const QVariant& topProcesses,
                                                const QString&) const
{
    const std::optional<MemoryStats> memory = DashboardRecords::memory(memoryValue);
    QVariantMap page{{QStringLiteral("hasSample"), memory.has_value()}};
    if (!memory) {
        page.insert(QStringLiteral("subtitle"), QVariant::fromValue(nullptr));
        return page;
    }
    const MemoryStats& s = *memory;
    const double f = MemoryDetailPresenter::usedFraction(s);
    const QString total = MemoryDetailPresenter::bytes(s.totalBytes);
    const DetailFormat::SplitBytes available = DetailFormat::splitBytes(
        std::int64_t(std::min<std::uint64_t>(s.availableBytes, std::numeric_limits<std::int64_t>::max())),
        platform::ByteCountStyle::memory);
    std::vector<ProcessInfoEntry> top;
    for (const QVariant& row : VariantRecords::elements(topProcesses))
        top.push_back(DashboardValues::processFromMap(row.toMap()));
    QVariantList rows;
    for (const MemoryStructureRow& row : MemoryDetailPresenter::structureRows(s)) {
        rows.append(QVariantMap{{QStringLiteral("title"), row.title},
                                {QStringLiteral("bytesText"), MemoryDetailPresenter::bytes(row.bytes)},
                                {QStringLiteral("color"), row.color},
                                {QStringLiteral("showsPurge"), row.showsPurge}});
    }
    QVariantList segments;
    for (const MemoryConsumerSegment& segment : MemoryDetailPresenter::consumerSegments(s, top)) {
        segments.append(QVariantMap{{QStringLiteral("label"), segment.label},
                                    {QStringLiteral("value"), segment.value},
                                    {QStringLiteral("color"), segment.color}});
    }
    std::optional<QVariantMap> gpu;
    if (s.gpuStats) {
        const GPUMemoryFigures g = MemoryDetailPresenter::gpuFigures(*s.gpuStats, m_locale);
        gpu = QVariantMap{{QStringLiteral("allocatedText"), g.allocatedText},
                          {QStringLiteral("inUseText"), g.inUseText},
                          {QStringLiteral("loadText"), g.loadText},
                          {QStringLiteral("loadColor"), g.loadColor}};
    }
    page.insert(QStringLiteral("subtitle"), total);
    page.insert(QStringLiteral("fraction"), f);
    page.insert(QStringLiteral("usageColor"), MemoryDetailPresenter::usageColor(f));
    page.insert(QStringLiteral("ringLabel"), DetailFormat::percentInt(f));
    page.insert(QStringLiteral("availableValue"), available.value);
    page.insert(QStringLiteral("availableUnit"), available.unit);
    page.insert(QStringLiteral("availableCaption"), t(LocalizedKey::detailAvailableFromCaption, total));
    page.insert(QStringLiteral("rows"), rows);
    page.insert(QStringLiteral("segments"), segments);
    page.insert(QStringLiteral("usageCard"), MemoryDetailPresenter::usageCard(s).toVariant());
    page.insert(QStringLiteral("pressureCard"), MemoryDetailPresenter::pressureCard(s).toVariant());
    page.insert(QStringLiteral("gpu"), qmlNullable(gpu));
    page.insert(QStringLiteral("compressionCard"), MemoryDetailPresenter::compressionCard(s).toVariant());
    page.insert(QStringLiteral("swapCard"), MemoryDetailPresenter::swapCard(s).toVariant());
    return page;
}

std::optional<RamPressureDiagnostics> ProcessPagePresenters::ramPressureDiagnostics(const QVariant& value)
{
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

QVariantMap ProcessPagePresenters::ramPressure(const QVariant& value) const
{
    const std::optional<RamPressureDiagnostics> d = ramPressureDiagnostics(value);
    if (!d)
        return {};
    QVariantList rows;
    for (const RamPressureRow& row : RamPressurePresenter::rows(*d)) {
        rows.append(QVariantMap{{QStringLiteral("name"), row.name},
                                {QStringLiteral("symbol"), row.symbol},
                                {QStringLiteral("color"), row.color},
                                {QStringLiteral("showsProtectedBadge"), row.showsProtectedBadge},
                                {QStringLiteral("countText"), row.countText},
                                {QStringLiteral("bytesText"), row.bytesText},
                                {QStringLiteral("hasDivider"), row.hasDivider}});
    }
    return {{QStringLiteral("scoreText"), RamPressurePresenter::scoreText(d->pressureScore)},
            {QStringLiteral("scoreColor"), RamPressurePresenter::scoreColor(d->pressureScore)},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("advice"), qmlNullable(RamPressurePresenter::advice(*d))}};
}

QVariantMap ProcessPagePresenters::processInspector(const QVariant& value, const QString&) const
{
    const std::optional<QVariantMap> fields = DashboardRecords::fields(value);
    if (!fields)
        return {};
    const ProcessInfoEntry e = DashboardValues::processFromMap(*fields);
    const bool canTerminate = e.canTerminate();
    QVariantList cards;
    for (const InspectorMetricCard& card : ProcessInspectorPresenter::cards(e, m_locale)) {
        cards.append(QVariantMap{{QStringLiteral("title"), card.title},
                                 {QStringLiteral("icon"), card.icon},
                                 {QStringLiteral("value"), card.value},
                                 {QStringLiteral("sub"), card.sub},
                                 {QStringLiteral("isWarning"), card.isWarning}});
    }
    const InspectorActions actions = ProcessInspectorPresenter::actions(e, canTerminate, {});
    return {
        {QStringLiteral("name"), e.name},
        {QStringLiteral("architecture"), e.architectureDescription()},
        {QStringLiteral("showsGuardian"),
         ProcessInspectorPresenter::showsGuardianBadge(canTerminate, canTerminate && e.isSafeToSoftReset())},
        {QStringLiteral("identifierLine"), ProcessInspectorPresenter::identifierLine(e)},
        {QStringLiteral("cards"), cards},
        {QStringLiteral("showsPath"), ProcessInspectorPresenter::showsPathCard(e.executablePath)},
        {QStringLiteral("path"), e.executablePath.value_or(QString())},
        {QStringLiteral("rejuvenate"), actions.rejuvenate},
        {QStringLiteral("efficiency"), actions.efficiency},
        {QStringLiteral("pause"), actions.pause},
        {QStringLiteral("quit"), actions.quit},
        {QStringLiteral("quitText"), actions.quitText},
        {QStringLiteral("isPaused"), e.isPaused},
        {QStringLiteral("isEfficiencyMode"), e.isEfficiencyMode},
    };
}

} // namespace zelvix
