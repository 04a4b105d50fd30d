#include "guard/DylibAuditPresenter.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "PolishPlural.h"

#include "texts/Text.h"

namespace zelvix::DylibAuditPresenter {

DylibAuditSectionContent content(const std::optional<DylibAuditResult>& result, bool isLoading)
{
    DylibAuditSectionContent c;
    const qsizetype count = result ? result->items.size() : 0;
    c.title = t(LocalizedKey::guardDylibTitle, count);
    c.isLoading = isLoading;
    if (result) {
        DylibAuditSummary summary;
        summary.scannedText = t(LocalizedKey::guardDylibScanned, result->totalLoadedDylibsScanned);
        const bool clean = result->suspiciousCount < 1;
        summary.verdictText =
            clean ? t(LocalizedKey::guardDylibClean)
                  : t(LocalizedKey::guardDylibDetected,
                      platform::PolishPlural::counted(
                          result->suspiciousCount, t(LocalizedKey::guardNounAnomalyDetectedOne),
                          t(LocalizedKey::guardNounAnomalyFew), t(LocalizedKey::guardNounAnomalyMany)));
        summary.verdictTint = clean ? Tint::green : Tint::red;
        c.summary = summary;
        for (const DylibAuditItem& item : result->items)
            c.cards.append(card(item));
    }
    c.emptyText = isLoading ? t(LocalizedKey::guardDylibLoading) : t(LocalizedKey::guardDylibEmpty);
    return c;
}

DylibAuditCard card(const DylibAuditItem& item)
{
    DylibAuditCard c;
    c.isSuspicious = item.isSuspicious;
    if (item.isSuspicious) {
        c.icon = QStringLiteral("exclamationmark.triangle.fill");
        c.iconTint = item.severity == ThreatSeverity::critical ? Tint::red : Tint::orange;
    } else {
        c.icon = QStringLiteral("checkmark.shield.fill");
        c.iconTint = Tint::accent;
    }
    c.name = GuardKitTexts::worded(item.name);
    c.categoryLabel = GuardKindNames::of(item.category);
    c.categoryTint = item.isSuspicious ? Tint::red : Tint::accent;
    c.dylibPath = item.dylibPath;
    if (item.details.isPhrase() || !item.details.text.isEmpty())
        c.details = GuardKitTexts::worded(item.details);
    c.detailsTint = item.isSuspicious ? Tint::red : Tint::secondary;
    c.signature = PrivacyHubBadges::signatureLabel(item.codeSigning.status);
    return c;
}

} // namespace zelvix::DylibAuditPresenter
