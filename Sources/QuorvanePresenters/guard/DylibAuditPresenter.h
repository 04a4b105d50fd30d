#pragma once

#include "DylibAuditResult.h"
#include "guard/PrivacyHubBadges.h"
#include "design/Tint.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// One finding card of the dylib injection section.
struct DylibAuditCard
{
    bool isSuspicious = false;
    /// "exclamationmark.triangle.fill" for a suspicious item, else "checkmark.shield.fill".
    QString icon;
    /// Red for a suspicious `critical` item, orange for any other suspicious one, else the accent.
    Tint iconTint = Tint::accent;
    QString name;
    /// The category's Polish name, red for a suspicious item and the accent otherwise.
    QString categoryLabel;
    Tint categoryTint = Tint::accent;
    QString dylibPath;
    /// Only when not empty; red for a suspicious item, else secondary.
    std::optional<QString> details;
    Tint detailsTint = Tint::secondary;
    SignatureLabel signature;

    friend bool operator==(const DylibAuditCard&, const DylibAuditCard&) = default;
};

/// The strip under the header while there is a result.
struct DylibAuditSummary
{
    /// "Zbadane biblioteki w procesach: 350".
    QString scannedText;
    /// "Czysty system" (green), or "Wykryto 3 anomalii" (red, one noun form for every count).
    QString verdictText;
    Tint verdictTint = Tint::green;

    friend bool operator==(const DylibAuditSummary&, const DylibAuditSummary&) = default;
};

/// What the dylib injection section shows.
struct DylibAuditSectionContent
{
    /// "Audyt Wstrzyknięć Dylib & DYLD (5)": every item counts, suspicious or not.
    QString title;
    /// The spinner stands in for the scan button while an audit runs.
    bool isLoading = false;
    std::optional<DylibAuditSummary> summary;
    QList<DylibAuditCard> cards;
    /// The empty card's text while there are no cards; it follows the audit.
    QString emptyText;
};

/// The dylib injection section of the Guard privacy hub, as fixed Polish texts. The cards of
/// the last result stay while the next audit runs.
namespace DylibAuditPresenter {

DylibAuditSectionContent content(const std::optional<DylibAuditResult>& result, bool isLoading);
DylibAuditCard card(const DylibAuditItem& item);

} // namespace DylibAuditPresenter

} // namespace zelvix
