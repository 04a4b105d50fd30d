/*
 * Prepares the scanner sub-tab: the scan centre card, the baseline card and the rows of a baseline
 * comparison. `scanCentre` picks one of three states from the scanning flag and the session,
 * filling just the fields that state needs and leaving the others at their defaults. Progress
 * fractions pass through `finiteFraction` before they become a bar, an arc or a percentage, so the
 * three agree on bad input. `baselineCard` sums up a report, and `diffRows` lists its entries.
 */
#include "guard/GuardScanPresenter.h"

#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "texts/LocalizedKey.h"
#include "NumberFormat.h"
#include "ScanPhase.h"
#include "texts/Text.h"

#include <cmath>

namespace zelvix::GuardScanPresenter {
namespace {

using platform::NumberFormat::integer;

double finiteFraction(double fraction)
{
    // The finite check has to come first, since `std::clamp` would hand a NaN straight through.
    // Infinity counts as 0 too, not as a full bar: 1.7 gives 1, infinity gives 0.
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
}

// An entry's changes, each worded, joined as the kit joins them.
QString changesWorded(const QList<GuardSentence>& changes)
{
    return GuardKitTexts::worded(changes).join(QLatin1String("; "));
}

} // namespace

GuardScanCentre scanCentre(bool isScanning, const ScanProgress& progress,
                           const std::optional<ScanSession>& session)
{
    GuardScanCentre centre;
    centre.cancelText = t("guardScanStop"_key);
    // Scanning is tested before the session, so the results of an earlier scan stay off the card
    // while a new one runs.
    if (isScanning) {
        centre.state = GuardScanCentre::State::SCANNING;
        centre.title = GuardKindNames::of(progress.phase());
        centre.counterText = t("guardScanCounter"_key, progress.scannedCount());
        centre.currentItem = GuardKitTexts::worded(progress.currentItem());
        centre.progressValue = finiteFraction(progress.progressFraction());
        centre.arcEnd = arcEnd(progress.progressFraction());
        centre.percentText = percentText(progress.progressFraction());
        return centre;
    }
    // Ready and finished share this title, and both keep the default full bar and full ring.
    centre.title = t("guardScanReady"_key);
    if (!session)
        return centre;
    centre.state = GuardScanCentre::State::FINISHED;
    centre.summaryText =
        t("guardScanSummary"_key, session->itemsScannedCount, durationText(session->durationSeconds));
    // Every finding of the session counts here, ignored and quarantined ones too.
    const qsizetype findings = session->findings.size();
    if (findings > 0) {
        centre.summaryFindingsText = t("guardScanSummaryThreats"_key, findings);
        centre.summaryFindingsTint = Tint::red;
        centre.findingsShortcutText = t("guardFindingsHeader"_key, findings);
    } else {
        centre.summaryFindingsText = t("guardScanSummaryClean"_key);
        centre.summaryFindingsTint = Tint::green;
    }
    return centre;
}

QString percentText(double fraction)
{
    // Truncates instead of rounding, so 0.999 shows "99%" and "100%" appears only once the
    // fraction reaches 1. Binary fractions can fall just short: 0.29 × 100 is slightly under 29
    // and shows "28%".
    return integer(std::int64_t(std::trunc(finiteFraction(fraction) * 100))) + QLatin1Char('%');
}

double arcEnd(double fraction)
{
    // The minimum applies to the arc alone: at 0.025 the ring is drawn to 0.05 while the
    // percentage reads "2%".
    return std::max(finiteFraction(fraction), 0.05);
}

QString durationText(double seconds)
{
    return t("guardScanDuration"_key, platform::NumberFormat::fixed(seconds, 1));
}

GuardBaselineCard baselineCard(std::optional<qsizetype> baselineItemCount,
                               const std::optional<BaselineDiffReport>& report, bool isProcessingBaseline)
{
    GuardBaselineCard card;
    // Presence decides, not the number: a snapshot with 0 items still counts as a baseline and
    // shows its count.
    card.hasBaseline = baselineItemCount.has_value();
    card.headerTrailingText = baselineItemCount ? t("guardBaselineItems"_key, *baselineItemCount)
                                                : t("guardBaselineNone"_key);
    card.buttonsEnabled = !isProcessingBaseline;
    card.showsSpinner = isProcessingBaseline;
    // Independent of the two other arguments: a report stays on the card while the baseline is
    // being processed, with the buttons disabled.
    if (report) {
        card.showsComparison = true;
        card.comparisonSummary = GuardKitTexts::baselineSummary(*report);
        const bool changed = report->hasChanges();
        card.comparisonSymbol = changed ? QStringLiteral("exclamationmark.triangle.fill")
                                        : QStringLiteral("checkmark.circle.fill");
        card.comparisonTint = changed ? Tint::yellow : Tint::green;
    }
    return card;
}

QList<GuardDiffRow> diffRows(const BaselineDiffReport& report)
{
    QList<GuardDiffRow> rows;
    for (const PersistenceScanItem& item : report.addedItems)
        rows.append({item.id, QStringLiteral("+"), Tint::green, GuardKitTexts::worded(item.name),
                     Tint::primary, QLatin1Char('(') + GuardKindNames::of(item.category) + QLatin1Char(')')});
    // A modified entry goes by its current name, and its changes follow the arrow, separated by ";
    // ".
    for (const BaselineModifiedItem& item : report.modifiedItems)
        rows.append({item.id(), QStringLiteral("~"), Tint::yellow,
                     GuardKitTexts::worded(item.currentItem.name), Tint::primary,
                     QStringLiteral("→ ") + changesWorded(item.changes)});
    for (const PersistenceScanItem& item : report.removedItems)
        rows.append({item.id, QStringLiteral("-"), Tint::red, GuardKitTexts::worded(item.name),
                     Tint::secondary, QString()});
    return rows;
}

} // namespace zelvix::GuardScanPresenter
