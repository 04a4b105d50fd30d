#include "DiskDetailViewModel.h"

#include "shared/BackgroundWork.h"
#include "texts/ByteSizes.h"
#include "details/DetailFormat.h"
#include "details/DiskCategoryScanner.h"
#include "DiskDetailPresenter.h"
#include "details/DiskHealthStatus.h"
#include "maintenance/MaintenanceActions.h"
#include "monitoring/ProcessList.h"
#include "SmartStatusReader.h"
#include "monitoring/SystemStats.h"
#include "texts/Text.h"
#include "ToolRunner.h"
#include "TintColor.h"


namespace zelvix {
namespace {

QString fileBytes(std::int64_t bytes)
{
    return ByteSizes::text(std::max<std::int64_t>(bytes, 0), platform::ByteCountStyle::file);
}

QList<DiskIORow> ioRows(const std::vector<ProcessInfoEntry>& sample)
{
    QList<DiskIORow> rows;
    for (const ProcessInfoEntry& entry : DiskDetailPresenter::topDiskIOProcesses(sample)) {
        rows.push_back({entry.id, entry.name,
                        fileBytes(std::int64_t(std::min<std::uint64_t>(entry.diskReadBytes, INT64_MAX))),
                        fileBytes(std::int64_t(std::min<std::uint64_t>(entry.diskWriteBytes, INT64_MAX)))});
    }
    return rows;
}

} // namespace

DiskDetailSources DiskDetailSources::host()
{
    DiskDetailSources sources;
    sources.scanner = &DiskCategoryScanner::shared();
    sources.diskStats = [] { return SystemStats::disk(QStringLiteral("/")); };
    sources.smartStatus = [] {
        return DiskHealthStatus::startupDiskStatus(platform::ToolRunner::system(),
                                                   platform::SmartStatusReader::system());
    };
    sources.listSnapshots = [] { return MaintenanceActions().listLocalSnapshots(); };
    sources.thinSnapshots = [] {
        MaintenanceActions().thinLocalSnapshots(DiskDetailViewModel::thinTargetBytes);
    };
    sources.processSample = [] { return ProcessList::shared().lastSample(); };
    sources.volumeName = [] { return DiskHealthStatus::rootVolumeName(); };
    return sources;
}

DiskDetailViewModel::DiskDetailViewModel(QObject* parent)
    : DiskDetailViewModel(DiskDetailSources::host(), parent)
{
}

DiskDetailViewModel::DiskDetailViewModel(DiskDetailSources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources))
{
    m_volumeName = m_sources.volumeName ? m_sources.volumeName() : DiskHealthStatus::systemName();
    m_diskStats = m_sources.diskStats();
    if (m_sources.scanner) {
        connect(m_sources.scanner, &DiskCategoryScanner::usageChanged, this,
                &DiskDetailViewModel::contentChanged);
        connect(m_sources.scanner, &DiskCategoryScanner::isScanningChanged, this,
                &DiskDetailViewModel::contentChanged);
    }
}

void DiskDetailViewModel::appear()
{
    if (m_sources.scanner)
        m_sources.scanner->startScanIfNeeded(false);
    m_diskStats = m_sources.diskStats();
    emit contentChanged();
    if (m_smartStatus || m_readingHealth)
        return;
    m_readingHealth = true;
    auto smart = m_sources.smartStatus;
    auto list = m_sources.listSnapshots;
    struct Health
    {
        std::optional<QString> status;
        int snapshots = 0;
    };
    BackgroundWork::whenDone(BackgroundWork::run([smart, list] {
                                 Health health;
                                 health.status = smart();
                                 health.snapshots = int(list().size());
                                 return health;
                             }),
                             this, [this](QFuture<Health> finished) {
                                 m_readingHealth = false;
                                 if (finished.resultCount() == 0)
                                     return;
                                 m_smartStatus = finished.result().status;
                                 m_snapshotCount = finished.result().snapshots;
                                 emit contentChanged();
                             });
}

void DiskDetailViewModel::requestThinning()
{
    if (m_isThinning || m_snapshotCount < 1)
        return;
    m_confirmingThin = true;
    emit contentChanged();
}

void DiskDetailViewModel::cancelThinning()
{
    m_confirmingThin = false;
    emit contentChanged();
}

void DiskDetailViewModel::confirmThinning()
{
    if (m_isThinning || !m_confirmingThin)
        return;
    m_confirmingThin = false;
    m_isThinning = true;
    emit contentChanged();
    auto thin = m_sources.thinSnapshots;
    auto list = m_sources.listSnapshots;
    BackgroundWork::whenDone(BackgroundWork::run([thin, list] {
                                 // A failed thinning is not reported: the count below tells.
                                 try {
                                     thin();
                                 } catch (...) {
                                 }
                                 return int(list().size());
                             }),
                             this, [this](QFuture<int> finished) {
                                 m_snapshotCount = finished.resultCount() > 0 ? finished.result() : 0;
                                 m_isThinning = false;
                                 m_diskStats = m_sources.diskStats();
                                 emit contentChanged();
                             });
}

DiskPageContent DiskDetailViewModel::content() const
{
    namespace P = DiskDetailPresenter;
    const std::optional<DiskCategoryUsage> usage =
        m_sources.scanner ? m_sources.scanner->usage() : std::optional<DiskCategoryUsage>();
    const bool isScanning = m_sources.scanner && m_sources.scanner->isScanning();
    const std::int64_t total = m_diskStats ? std::max<std::int64_t>(m_diskStats->totalBytes, 0) : 0;
    const double used = P::usedFraction(m_diskStats);
    const DetailFormat::SplitBytes free = DetailFormat::splitBytes(
        m_diskStats ? m_diskStats->availableBytes : 0, platform::ByteCountStyle::file);

    DiskPageContent c;
    c.hasOverview = usage && m_diskStats;
    if (c.hasOverview) {
        const QList<DiskCategoryItem> items = P::categoryItems(*usage, *m_diskStats);
        QList<ChartSegment> segments;
        for (const DiskCategoryItem& item : items)
            segments.push_back({item.label, double(item.bytes), Tints::color(item.tint)});
        const QList<DiskCategoryItem> ranked = P::largestCategories(items);
        const double maximum = ranked.isEmpty() ? 1.0 : double(ranked.first().bytes);
        QList<DiskShareItem> largest;
        for (const DiskCategoryItem& item : ranked.mid(0, 3))
            largest.push_back({item.label, P::categorySizeText(item.bytes), double(item.bytes), maximum,
                               Tints::color(item.tint)});
        c.segments = segments;
        c.largest = largest;
        c.flowSteps = FlowStep::items(P::categoryFlowSteps(items));
    }
    const std::vector<ProcessInfoEntry> sample =
        m_sources.processSample ? m_sources.processSample() : std::vector<ProcessInfoEntry>();

    c.title = m_volumeName;
    c.subtitle = fileBytes(total);
    c.ringValue = used;
    c.ringLabel = DetailFormat::percentInt(used);
    c.ringColor = Tints::color(P::ringTint(used));
    c.freeValue = free.value;
    c.freeUnit = free.unit;
    c.availableCaption = t("detailAvailableFromCaption"_key, fileBytes(total));
    c.scanSteps = FlowStep::items(P::scanSteps());
    c.scanActiveIndex = isScanning ? 0 : 4;
    c.isScanning = isScanning;
    c.healthCard = P::healthCard(m_smartStatus);
    c.temperatureCard = P::temperatureCard();
    c.snapshotCount = m_snapshotCount;
    c.isThinning = m_isThinning;
    c.confirmingThin = m_confirmingThin;
    c.ioRows = ioRows(sample);
    return c;
}

} // namespace zelvix
