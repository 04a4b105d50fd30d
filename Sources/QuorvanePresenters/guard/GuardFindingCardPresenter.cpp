/*
 * Builds a finding's card and, when it is expanded, the rows of its details panel. card() takes
 * severity, category, path and signature from the finding, then decides where the fired rule is
 * named: in the signature's place for an entry file, on a line of its own otherwise. ruleOf()
 * picks the rule's wording by the finding's rule kind and falls back to ruleText(), which reads
 * the evidence. Nothing is kept between calls, and the locale affects the detection time only.
 */
#include "guard/GuardFindingCardPresenter.h"

#include "texts/ByteSizes.h"
#include "CodeSignStatus.h"
#include "DateFormat.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "guard/GuardSeverityTints.h"
#include "texts/Text.h"

namespace zelvix::GuardFindingCardPresenter {
namespace {

// Shared by detailRows(), which puts it in for a missing SHA-256, and row(), which compares
// against it to hide the copy button. Both must use the same text.
const QString kNoDigest = QStringLiteral("—");

GuardDetailRow row(const char* icon, const QString& label, const QString& value, bool copyable = false)
{
    GuardDetailRow made;
    made.icon = QString::fromLatin1(icon);
    made.label = label;
    made.value = value;
    made.copyable = copyable;
    // A missing digest keeps copyable set, and with it the row's look, but offers no button.
    made.showsCopy = copyable && !value.isEmpty() && value != kNoDigest;
    return made;
}

} // namespace

GuardSignatureLabel signature(CodeSignStatus status)
{
    // One flag picks both symbol and tint, so the two cannot disagree; the text still names the
    // exact status.
    const bool trusted = CodeSignStatuses::isTrusted(status);
    return {GuardKindNames::of(status),
            trusted ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("exclamationmark.triangle.fill"),
            trusted ? Tint::green : Tint::orange};
}

QList<GuardDetailRow> detailRows(const GuardFinding& finding, const QLocale& locale)
{
    const ThreatEvidence& evidence = finding.evidence;
    QList<GuardDetailRow> rows;
    // The SHA-256 row is always present, with the dash when the digest is empty, whereas an absent
    // or empty MD5 drops its row.
    rows.append(row("number", QStringLiteral("SHA-256"),
                    evidence.sha256.isEmpty() ? kNoDigest : evidence.sha256, true));
    if (evidence.md5 && !evidence.md5->isEmpty())
        rows.append(row("number.circle", QStringLiteral("MD5"), *evidence.md5, true));
    rows.append(
        row("externaldrive.fill", t("guardDetailSize"_key), ByteSizes::text(evidence.fileSize)));
    rows.append(row("cpu", t("guardDetailEngine"_key), evidence.detectionEngine));
    // Asks ruleText() rather than ruleOf(), so this row names the evidence's rule even where the
    // card shows a fixed sentence for the rule kind.
    if (const std::optional<QString> rule = ruleText(evidence))
        rows.append(row("doc.text.magnifyingglass", t("guardDetailRule"_key), *rule));
    if (const std::optional<QString> signer = signerText(evidence.codeSigning))
        rows.append(row("person.badge.shield.checkmark.fill", t("guardDetailSigner"_key), *signer));
    if (evidence.codeSigning.teamID)
        rows.append(row("building.2", t("guardDetailTeamID"_key), *evidence.codeSigning.teamID));
    rows.append(row("clock.fill", t("guardDetailDetected"_key),
                    platform::DateFormat::mediumDateMediumTime(finding.detectedAt, locale)));
    return rows;
}

GuardFindingCard card(const GuardFinding& finding, bool isExpanded, const QLocale& locale)
{
    GuardFindingCard made;
    made.severityTint = GuardSeverityTints::severity(finding.severity);
    made.severityLabel = GuardKindNames::of(finding.severity);
    made.categoryName = GuardKindNames::of(finding.category);
    made.targetPath = pathOf(finding.targetURL);
    made.signature = signature(finding.evidence.codeSigning.status);
    const std::optional<QString> rule = ruleOf(finding);
    // Replaces the signature label set above. The text is chosen in order: a non-empty rule, the
    // first matched entry, then the general text for entries. ruleLine stays empty here, so the
    // rule is not named twice.
    if (finding.subject == FindingSubject::entryFile) {
        // The file that declares the entry is text, which carries no signature: the rule that
        // fired is what the card shows in its place.
        QString shown = t("guardSignatureTextEntry"_key);
        if (rule && !rule->isEmpty())
            shown = *rule;
        else if (!finding.evidence.matched.isEmpty())
            shown = GuardKitTexts::worded(finding.evidence.matched.first());
        made.signature = {shown, QStringLiteral("exclamationmark.triangle.fill"), Tint::orange};
    } else if (rule && !rule->isEmpty()) {
        made.ruleLine = t("guardFindingRuleLine"_key, *rule);
    }
    made.showsQuarantine = finding.isQuarantinable;
    made.detailsToggleText =
        t(isExpanded ? "guardDetailsCollapse"_key : "guardDetailsExpand"_key);
    made.detailsToggleSymbol = isExpanded ? QStringLiteral("chevron.up") : QStringLiteral("info.circle");
    // A collapsed card leaves the rows and matched strings empty, so expanding it means building
    // the card again with isExpanded set.
    if (isExpanded) {
        made.detailRows = detailRows(finding, locale);
        // The kit's sentences in the interface language; a string matched in a file as it is.
        made.matchedStrings = GuardKitTexts::worded(finding.evidence.matched.mid(0, 5));
    }
    return made;
}

std::optional<QString> signerText(const CodeSigningReport& report)
{
    // The validator's fixed ad-hoc name is recognised by equality and swapped for a translated
    // text; any other name, or none, is returned untouched.
    if (report.signerName == CodeSigningReport::adHocSignerName())
        return t("guardDetailSignerAdHoc"_key);
    return report.signerName;
}

std::optional<QString> ruleOf(const GuardFinding& finding)
{
    // Each kind apart from named has a fixed sentence and ignores the evidence's rule name.
    switch (finding.rule) {
    case FindingRule::named:
        return ruleText(finding.evidence);
    case FindingRule::tamperedSignature:
        return t("guardRuleTamperedSignature"_key);
    case FindingRule::startupScript:
        return t("guardRuleStartupScript"_key);
    case FindingRule::untrustedKernelExtension:
        return t("guardRuleUntrustedKernelExtension"_key);
    case FindingRule::orphanedEntry:
        return t("guardRuleOrphanedEntry"_key);
    case FindingRule::unsignedSystemService:
        return t("guardRuleUnsignedSystemService"_key);
    }
    // A value outside the enumerators is treated like named.
    return ruleText(finding.evidence);
}

std::optional<QString> ruleText(const ThreatEvidence& evidence)
{
    if (!evidence.matchedRuleName)
        return std::nullopt;
    // The record keeps the reason's Polish text as the rule's name (earlier readers and the hash
    // rely on it); the sentence itself is among the matched entries.
    for (const GuardSentence& reason : evidence.matched) {
        // The first phrase whose Polish text equals the stored name wins. Comparing with the
        // translated wording instead would fail in other interface languages.
        if (reason.isPhrase() && reason.polish() == *evidence.matchedRuleName)
            return GuardKitTexts::worded(reason);
    }
    // No matched phrase fits, so the name is shown as stored. It may be empty, which is why card()
    // also tests for emptiness.
    return evidence.matchedRuleName;
}

QString pathOf(const QUrl& url)
{
    // A URL that is not a local file gives its path alone, without scheme, host or query, and with
    // escapes decoded: "%20" becomes a space.
    return url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
}

} // namespace zelvix::GuardFindingCardPresenter
