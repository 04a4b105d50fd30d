#include "DiskDetailPresenter.h"

#include "texts/ByteSizes.h"
#include "NumberFormat.h"
#include "texts/Text.h"

#include <algorithm>

namespace zelvix::DiskDetailPresenter {
namespace {

std::uint64_t movedBytes(const ProcessInfoEntry& entry)
{
    const std::uint64_t read = entry.diskReadBytes;
    // Held at the top rather than wrapped round to a small figure.
    return read > UINT64_MAX - entry.diskWriteBytes ? UINT64_MAX : read + entry.diskWriteBytes;
}

std::int64_t atLeastZero(std::int64_t value)
{
    return std::max<std::int64_t>(value, 0);
}

} // namespace

double usedFraction(const std::optional<DiskStats>& stats)
{
    if (!stats || stats->totalBytes < 1)
        return 0;
    return double(stats->totalBytes - stats->availableBytes) / double(stats->totalBytes);
}

Tint ringTint(double usedFraction)
{
    if (usedFraction > 0.85)
        return Tint::detailCritical;
    if (usedFraction > 0.7)
        return Tint::detailWarning;
    return Tint::accent;
}

QList<DiskCategoryItem> categoryItems(const DiskCategoryUsage& usage, const DiskStats& stats)
{
    const std::int64_t used = stats.totalBytes - stats.availableBytes;
    const std::int64_t sum =
        usage.apps.value_or(0) + usage.documents + usage.movies + usage.photos + usage.audio;
    QList<DiskCategoryItem> items;
    // Applications nothing could measure are left out rather than shown as none.
    if (usage.apps)
        items.append({t("diskCategoryApps"_key), *usage.apps, Tint::red});
    items += QList<DiskCategoryItem>{
        {t("diskCategoryDocuments"_key), usage.documents, Tint::accent},
        {t("diskCategoryMovies"_key), usage.movies, Tint::charging},
        {t("diskCategoryPhotos"_key), usage.photos, Tint::yellow},
        {t("diskCategoryAudio"_key), usage.audio, Tint::pink},
        {t("diskCategoryOther"_key), atLeastZero(used - sum), Tint::diskOther},
        {QString::fromUtf8(freeLabel), stats.availableBytes, Tint::diskFree},
    };
    return items;
}

QList<DiskCategoryItem> largestCategories(const QList<DiskCategoryItem>& items)
{
    QList<DiskCategoryItem> largest;
    std::copy_if(items.begin(), items.end(), std::back_inserter(largest),
                 [](const DiskCategoryItem& item) { return item.bytes > 0; });
    std::stable_sort(largest.begin(), largest.end(),
                     [](const DiskCategoryItem& a, const DiskCategoryItem& b) { return a.bytes > b.bytes; });
    return largest;
}

QList<FlowStep> categoryFlowSteps(const QList<DiskCategoryItem>& items)
{
    const FlowStep clean(t("clean"_key), std::nullopt, QStringLiteral("trash"),
                         FlowStepState::Pending);
    const QList<DiskCategoryItem> largest = largestCategories(items);
    if (largest.isEmpty() || largest.first().bytes <= 0)
        return {clean};
    QList<FlowStep> steps;
    for (const DiskCategoryItem& item : largest.mid(0, 4)) {
        const FlowStepState state =
            item.bytes == largest.first().bytes ? FlowStepState::Active : FlowStepState::Done;
        steps.append(FlowStep(item.label, categorySizeText(item.bytes), std::nullopt, state));
    }
    steps.append(clean);
    return steps;
}

QList<FlowStep> scanSteps()
{
    return {
        FlowStep(t("scanStepScanning"_key), std::nullopt, QStringLiteral("magnifyingglass")),
        FlowStep(t("scanStepCategorizing"_key), std::nullopt, QStringLiteral("tag")),
        FlowStep(t("scanStepAnalyzing"_key), std::nullopt, QStringLiteral("chart.bar")),
        FlowStep(t("scanStepDone"_key), std::nullopt, QStringLiteral("checkmark.circle")),
    };
}

QString categorySizeText(std::int64_t bytes)
{
    constexpr std::int64_t terabyte = 1'000'000'000'000;
    const std::int64_t count = atLeastZero(bytes);
    if (count < terabyte)
        return ByteSizes::text(count, platform::ByteCountStyle::file);
    QString figure = platform::NumberFormat::fixed(double(count) / 1e9, 2);
    while (figure.endsWith(QLatin1Char('0')))
        figure.chop(1);
    if (figure.endsWith(QLatin1Char('.')))
        figure.chop(1);
    return figure + QLatin1Char(' ') + ByteSizes::unitName(QStringLiteral("GB"));
}

InsightCardContent healthCard(const std::optional<QString>& smartStatus)
{
    InsightCardContent card{QStringLiteral("heart.fill"), t("macHealthTitle"_key),
                            t("unavailable"_key), t("unavailable"_key),
                            InsightCardLevel::Good};
    if (smartStatus == QLatin1String("Verified")) {
        card.value = t("diskHealthGoodValue"_key);
        card.caption = t("diskHealthVerifiedCaption"_key);
    } else if (smartStatus == QLatin1String("Failing")) {
        card.value = t("diskHealthFailingValue"_key);
        card.caption = t("diskHealthFailingCaption"_key);
        card.level = InsightCardLevel::Critical;
    }
    return card;
}

InsightCardContent temperatureCard()
{
    return {QStringLiteral("thermometer.medium"), t("detailTemperatureTitle"_key),
            t("unavailable"_key), t("unavailable"_key), InsightCardLevel::Good};
}

std::vector<ProcessInfoEntry> topDiskIOProcesses(const std::vector<ProcessInfoEntry>& sample)
{
    std::vector<ProcessInfoEntry> busy;
    std::copy_if(sample.begin(), sample.end(), std::back_inserter(busy),
                 [](const ProcessInfoEntry& entry) { return movedBytes(entry) > diskActivityFloorBytes; });
    std::stable_sort(busy.begin(), busy.end(), [](const ProcessInfoEntry& a, const ProcessInfoEntry& b) {
        return movedBytes(a) > movedBytes(b);
    });
    if (busy.size() > std::size_t(diskActivityRows))
        busy.resize(std::size_t(diskActivityRows));
    return busy;
}

} // namespace zelvix::DiskDetailPresenter
