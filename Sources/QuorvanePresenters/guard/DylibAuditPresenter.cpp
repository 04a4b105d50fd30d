/*
 * Builds the dylib section from an optional audit result: a title with the item count, a summary
 * strip and one card per item. content() calls card() for each item, suspicious or not, so
 * harmless findings are listed too. The loading flag sets the spinner and the empty text and
 * leaves the cards alone.
 */
#include "guard/DylibAuditPresenter.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "PolishPlural.h"

#include "texts/Text.h"

namespace zelvix::DylibAuditPresenter {

DylibAuditSectionContent content(const std::optional<DylibAuditResult>& result, bool isLoading)
{
    DylibAuditSectionContent c;
    // No result counts as zero items, so the title always carries a number.
    const qsizetype count = result ? result->items.size() : 0;
    c.title = t("guardDylibTitle"_key, count);
    c.isLoading = isLoading;
    if (result) {
        DylibAuditSummary summary;
        summary.scannedText = t("guardDylibScanned"_key, result->totalLoadedDylibsScanned);
        // The verdict follows the result's own suspicious count, not the number of items: five
        // items with two suspicious give 5 in the title, a red verdict for 2 and five cards.
        const bool clean = result->suspiciousCount < 1;
        summary.verdictText =
            clean ? t("guardDylibClean"_key)
                  : t("guardDylibDetected"_key,
                      platform::PolishPlural::counted(
                          result->suspiciousCount, t("guardNounAnomalyDetectedOne"_key),
                          t("guardNounAnomalyFew"_key), t("guardNounAnomalyMany"_key)));
        summary.verdictTint = clean ? Tint::green : Tint::red;
        c.summary = summary;
        for (const DylibAuditItem& item : result->items)
            c.cards.append(card(item));
    }
    c.emptyText = isLoading ? t("guardDylibLoading"_key) : t("guardDylibEmpty"_key);
    return c;
}

DylibAuditCard card(const DylibAuditItem& item)
{
    DylibAuditCard c;
    c.isSuspicious = item.isSuspicious;
    if (item.isSuspicious) {
        c.icon = QStringLiteral("exclamationmark.triangle.fill");
        // Severity is looked at only for a suspicious item; a critical one that is not suspicious
        // keeps the accent and the shield.
        c.iconTint = item.severity == ThreatSeverity::critical ? Tint::red : Tint::orange;
    } else {
        c.icon = QStringLiteral("checkmark.shield.fill");
        c.iconTint = Tint::accent;
    }
    c.name = GuardKitTexts::worded(item.name);
    c.categoryLabel = GuardKindNames::of(item.category);
    c.categoryTint = item.isSuspicious ? Tint::red : Tint::accent;
    c.dylibPath = item.dylibPath;
    // A phrase is worded whatever its text field holds; plain text must be non-empty. Otherwise
    // details stays unset.
    if (item.details.isPhrase() || !item.details.text.isEmpty())
        c.details = GuardKitTexts::worded(item.details);
    c.detailsTint = item.isSuspicious ? Tint::red : Tint::secondary;
    c.signature = PrivacyHubBadges::signatureLabel(item.codeSigning.status);
    return c;
}

} // namespace zelvix::DylibAuditPresenter
