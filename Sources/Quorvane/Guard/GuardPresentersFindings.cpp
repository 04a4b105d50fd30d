/*
 * Builds the values for the scanner and findings screens: scan centre, baseline card, difference
 * rows, finding cards and the threat graph. Each method reads the records out of its arguments,
 * lets a presenter function decide content and tints, and copies the result into a QML value type
 * with tints resolved to colours. Nothing is kept between calls, and a missing report or finding
 * yields an empty answer.
 */
#include "GuardPresenters.h"

#include "GuardDetailRowItem.h"
#include "GuardDiffRowItem.h"
#include "guard/GuardFindingCardPresenter.h"
#include "GuardFindingItem.h"
#include "guard/GuardFindingsPresenter.h"
#include "GuardGraphNodeItem.h"
#include "guard/GuardScanPresenter.h"
#include "guard/GuardThreatGraphPresenter.h"
#include "TintColor.h"

namespace zelvix {

GuardScanCentreItem GuardPresenters::scanCentre(bool isScanning, const GuardScanProgressItem& scanProgress,
                                                const GuardSessionItem& latestSession, const QString&) const
{
    const GuardScanCentre centre =
        GuardScanPresenter::scanCentre(isScanning, scanProgress.record(), latestSession.record());
    // Filled by position: a field added or moved in GuardScanCentreItem needs the same change
    // here, and neighbouring texts swapped by mistake would still compile.
    return {centre.state,
            centre.title,
            centre.counterText,
            centre.currentItem,
            centre.summaryText,
            centre.summaryFindingsText,
            Tints::color(centre.summaryFindingsTint),
            centre.progressValue,
            centre.arcEnd,
            centre.percentText,
            centre.findingsShortcutText,
            centre.cancelText};
}

GuardBaselineCardItem GuardPresenters::baselineCard(const GuardBaselineItem& activeBaseline,
                                                    const GuardDiffReportItem& baselineDiffReport,
                                                    bool isProcessingBaseline, const QString&) const
{
    // The item count is wrapped in an optional so that a baseline holding 0 items stays distinct
    // from having no baseline: the first passes 0, the second nullopt.
    const GuardBaselineCard card = GuardScanPresenter::baselineCard(
        activeBaseline.isSet() ? std::optional<qsizetype>(activeBaseline.itemCount()) : std::nullopt,
        baselineDiffReport.record(), isProcessingBaseline);
    return {card.hasBaseline,       card.headerTrailingText, card.buttonsEnabled,
            card.showsSpinner,      card.showsComparison,    card.comparisonSummary,
            card.comparisonSymbol,  Tints::color(card.comparisonTint)};
}

QList<GuardDiffRowItem> GuardPresenters::diffRows(const GuardDiffReportItem& baselineDiffReport,
                                                  const QString&) const
{
    QList<GuardDiffRowItem> made;
    const std::optional<BaselineDiffReport>& report = baselineDiffReport.record();
    // No comparison yet gives an empty list; the check also guards the dereference in the loop.
    if (!report)
        return made;
    for (const GuardDiffRow& row : GuardScanPresenter::diffRows(*report))
        made.append(GuardDiffRowItem{row.id, row.marker, Tints::color(row.markerTint), row.name,
                                                         Tints::color(row.nameTint), row.trailingText});
    return made;
}

GuardFindingCardItem GuardPresenters::findingCard(const GuardFindingItem& finding, bool isExpanded,
                                                  const QString&) const
{
    // Needed before record(), which hands back the finding itself and not an optional, so
    // emptiness can only be told from isSet().
    if (!finding.isSet())
        return {};
    const GuardFinding* read = &finding.record();
    // QLocale() takes the application's default locale at the time of the call, so a card made
    // earlier keeps its old formatting until it is asked for again.
    const GuardFindingCard card = GuardFindingCardPresenter::card(*read, isExpanded, QLocale());
    QList<GuardDetailRowItem> rows;
    for (const GuardDetailRow& row : card.detailRows)
        rows.append(GuardDetailRowItem{row.icon, row.label, row.value, row.copyable, row.showsCopy});
    // The id and title come from the item and the SHA-256 from the finding's evidence; the
    // remaining fields are the card's, with the detail rows converted above.
    return {finding.id(),
            finding.title(),
            Tints::color(card.severityTint),
            card.severityLabel,
            card.categoryName,
            card.targetPath,
            card.signature.text,
            card.signature.symbol,
            Tints::color(card.signature.tint),
            card.ruleLine,
            card.showsQuarantine,
            card.detailsToggleText,
            card.detailsToggleSymbol,
            read->evidence.sha256,
            rows,
            card.matchedStrings};
}

QList<GuardGraphNodeItem> GuardPresenters::threatGraph(const GuardFindingItem& finding, const QString&) const
{
    QList<GuardGraphNodeItem> made;
    if (!finding.isSet())
        return made;
    // Nodes keep the presenter's order, and each accent tint becomes a colour on the way.
    for (const GuardGraphNode& node : GuardThreatGraphPresenter::nodes(finding.record()))
        made.append(GuardGraphNodeItem{node.title, node.subtitle, node.details, node.icon,
                                                           node.badge, Tints::color(node.accent)});
    return made;
}

} // namespace zelvix
