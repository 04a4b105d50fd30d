#pragma once

#include "BaselineDiffReport.h"
#include "guard/GuardScanCentreState.h"
#include "ScanProgress.h"
#include "ScanSession.h"
#include "design/Tint.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// The scan centre card of the scanner sub-tab.
struct GuardScanCentre
{
    using State = GuardScanCentreState;

    State state = State::READY;
    /// The phase's name while scanning, else "Centrum Skanowania Gotowe".
    QString title;
    /// Scanning: "Przeskanowano: n obiektów" and the item examined (empty hides its line).
    QString counterText;
    QString currentItem;
    /// Finished: "Przebadano n obiektów w 7.1s" and "•  Wykryto zagrożeń: n" (red) or
    /// "•  Brak zagrożeń" (green).
    QString summaryText;
    QString summaryFindingsText;
    Tint summaryFindingsTint = Tint::green;
    /// Scanning: the fraction; else a full bar.
    double progressValue = 1;
    /// Scanning: at least 0.05 of the ring; else the whole ring, starting at the top.
    double arcEnd = 1;
    /// Scanning: "n%".
    QString percentText;
    /// Not scanning, with findings in the session: "Wykrycia (n)"; else empty (no shortcut).
    QString findingsShortcutText;
    QString cancelText;

    friend bool operator==(const GuardScanCentre&, const GuardScanCentre&) = default;
};

/// The persistence baseline card.
struct GuardBaselineCard
{
    bool hasBaseline = false;
    /// "Brak migawki", or the snapshot's item count + " obiektów" on a badge.
    QString headerTrailingText;
    bool buttonsEnabled = true;
    bool showsSpinner = false;
    /// The comparison section, while a report is present.
    bool showsComparison = false;
    QString comparisonSummary;
    QString comparisonSymbol;
    Tint comparisonTint = Tint::green;

    friend bool operator==(const GuardBaselineCard&, const GuardBaselineCard&) = default;
};

/// One entry of the comparison's details: added, then modified, then removed.
struct GuardDiffRow
{
    QString id;
    QString marker;
    Tint markerTint = Tint::green;
    QString name;
    Tint nameTint = Tint::primary;
    QString trailingText;

    friend bool operator==(const GuardDiffRow&, const GuardDiffRow&) = default;
};

/// The Guard scanner sub-tab's rules.
namespace GuardScanPresenter {

GuardScanCentre scanCentre(bool isScanning, const ScanProgress& progress,
                           const std::optional<ScanSession>& session);
/// The integer part of fraction × 100 and "%"; a fraction that is not a finite number
/// shows "0%", one beyond 0…1 is held to it.
QString percentText(double fraction);
/// The scanning arc's end: the fraction, at least 0.05 (also for a fraction that is not a
/// finite number).
double arcEnd(double fraction);
/// One decimal with a full stop whatever the locale, and "s": 7.08 → "7.1s".
QString durationText(double seconds);
/// `baselineItemCount` is the saved snapshot's number of items, absent without a snapshot.
GuardBaselineCard baselineCard(std::optional<qsizetype> baselineItemCount,
                               const std::optional<BaselineDiffReport>& report, bool isProcessingBaseline);
QList<GuardDiffRow> diffRows(const BaselineDiffReport& report);

} // namespace GuardScanPresenter

} // namespace zelvix
