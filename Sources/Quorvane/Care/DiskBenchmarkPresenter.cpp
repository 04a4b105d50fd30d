/*
 * Turns a DiskBenchmarkResult, or the lack of one, into the texts, bar lengths and tones the
 * benchmark screen draws. Nothing is kept between calls, so DiskBenchmarkScreenModel asks again
 * from its getters whenever QML reads them.
 */
#include "DiskBenchmarkPresenter.h"

#include "texts/ByteSizes.h"
#include "care/DiskBenchmarkService.h"
#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix::DiskBenchmarkPresenter {

using platform::NumberFormat::fixed;

QString smartVerdictText(const SmartStatus& status)
{
    switch (status.state) {
    case SmartStatus::State::verified: return t("systemReportTextSmartVerified"_key);
    case SmartStatus::State::noData: return t("systemReportTextSmartNoData"_key);
    case SmartStatus::State::reported: break;
    }
    return status.verdict;
}

QString badgeText(const std::optional<DiskBenchmarkResult>& result)
{
    return result ? smartVerdictText(result->smartStatus) : QStringLiteral("S.M.A.R.T. OK");
}

DiskBenchmark::BadgeTone badgeTone(const std::optional<DiskBenchmarkResult>& result)
{
    using DiskBenchmark::BadgeTone;
    // Before a run nothing says otherwise; after one, only a verified disk earns green.
    if (!result || result->smartStatus.state == SmartStatus::State::verified)
        return BadgeTone::Green;
    if (result->smartStatus.state == SmartStatus::State::noData)
        return BadgeTone::Gray;
    // A reported verdict is red whatever its wording, since the text is not examined here.
    return BadgeTone::Red;
}

Tint badgeTint(DiskBenchmark::BadgeTone tone)
{
    switch (tone) {
    case DiskBenchmark::BadgeTone::Green: return Tint::green;
    case DiskBenchmark::BadgeTone::Gray: return Tint::gray;
    case DiskBenchmark::BadgeTone::Red: return Tint::red;
    }
    return Tint::green;
}

QString speedText(double megabytesPerSecond)
{
    // Zero means no figure: speedCards() passes 0.0 before the first result.
    return megabytesPerSecond > 0 ? fixed(megabytesPerSecond, 0) : QStringLiteral("--");
}

double barFraction(double megabytesPerSecond)
{
    // 3000 MB/s fills 0.75 of the bar; 5200 would give 1.3 and is cut to 1.
    return std::clamp(megabytesPerSecond / 4000.0, 0.0, 1.0);
}

QString iopsText(const std::optional<double>& iops)
{
    // Unlike speedText, a present zero counts as a figure here and only an absent value gives
    // dashes.
    return iops ? fixed(*iops, 0) : QStringLiteral("--");
}

QString iopsDetail(const std::optional<double>& megabytesPerSecond)
{
    // iopsCards() repeats this test to set detailIsFigure, so change both together or a name will
    // be set as a figure.
    if (megabytesPerSecond && *megabytesPerSecond > 0)
        return ByteSizes::perSecond(fixed(*megabytesPerSecond, 1) + QLatin1Char(' ') +
                                    ByteSizes::unitName(QStringLiteral("MB")));
    return t("diskBenchmarkBlocks4K"_key);
}

bool showsRandomCards(bool includeRandom4K, const std::optional<DiskBenchmarkResult>& result)
{
    // With the option off, a result that has a random write figure still keeps the cards visible.
    return includeRandom4K || (result && result->randomWriteIOPS);
}

QString rating(const DiskBenchmarkResult& result)
{
    // Write 2000 and read 3000 average 2500, which just reaches the top rating, as the limits are
    // inclusive. Checks run from the highest limit down, so 1100 fails the first two and stops at
    // 500.
    const double average = (result.writeSpeedMBs + result.readSpeedMBs) / 2;
    if (average >= 2500)
        return t("diskBenchmarkRatingUltra"_key);
    if (average >= 1200)
        return t("diskBenchmarkRatingHigh"_key);
    if (average >= 500)
        return t("diskBenchmarkRatingSSD"_key);
    return t("diskBenchmarkRatingStandard"_key);
}

QString fileSystemText(const std::optional<QString>& fileSystem)
{
    if (!fileSystem || fileSystem->isEmpty())
        return t("diskBenchmarkUnknownDrive"_key);
    return *fileSystem;
}

QString diskNameText(const std::optional<QString>& name, const std::optional<QString>& kind)
{
    // A drive without a model still has its transport: "<unknown> (VIRTIO)".
    const QString shown = name && !name->isEmpty() ? *name : t("diskBenchmarkUnknownDrive"_key);
    if (!kind || kind->isEmpty())
        return shown;
    return shown + QStringLiteral(" (") + *kind + QLatin1Char(')');
}

QString detailLine(const DiskBenchmarkResult& result)
{
    return t("diskBenchmarkDetailLine"_key, diskNameText(result.diskName, result.diskKind),
             fixed(result.durationSeconds, 2), result.testFileSizeMB);
}

QList<DiskBenchmarkSizeChip> sizeChips(int selectedSizeMB)
{
    QList<DiskBenchmarkSizeChip> chips;
    // A selected size outside sampleSizes, such as 100, leaves all four chips unmarked.
    for (int size : sampleSizes)
        chips.append({size, QString::number(size) + QLatin1Char(' ') + ByteSizes::unitName(QStringLiteral("MB")),
                      size == selectedSizeMB});
    return chips;
}

} // namespace zelvix::DiskBenchmarkPresenter
