/*
 * Builds the chain of cards that explains one finding, from the file that declares it to the rule
 * that detected it. The chain has four cards, or three when the finding names no executable. The
 * cards draw on the finding and its evidence, and gaps such as a missing signer or team are worded
 * instead of left blank.
 */
#include "guard/GuardThreatGraphPresenter.h"

#include "texts/ByteSizes.h"
#include "CodeSignStatus.h"
#include "guard/GuardFindingCardPresenter.h"
#include "guard-texts/GuardKindNames.h"
#include "texts/Text.h"

#include <QFileInfo>

namespace zelvix::GuardThreatGraphPresenter {
namespace {

QString lastComponent(const QUrl& url)
{
    // Yields what follows the last slash, so a path ending in a slash gives an empty name.
    return QFileInfo(GuardFindingCardPresenter::pathOf(url)).fileName();
}

} // namespace

QList<GuardGraphNode> nodes(const GuardFinding& finding)
{
    const ThreatEvidence& evidence = finding.evidence;
    const CodeSigningReport& signing = evidence.codeSigning;
    const bool trusted = CodeSignStatuses::isTrusted(signing.status);
    QList<GuardGraphNode> chain;
    chain.append({t("guardGraphPersistence"_key), lastComponent(finding.targetURL),
                  GuardFindingCardPresenter::pathOf(finding.targetURL), QStringLiteral("doc.text.fill"),
                  GuardKindNames::of(finding.category), Tint::accent});
    // The evidence measures the file that declares an entry, never the program it starts.
    const bool programMeasured = finding.subject == FindingSubject::program && evidence.fileSize >= 1;
    // The size is shown only if the evidence measured the program and found at least 1 byte; a
    // size of 0 reads as no data.
    if (finding.executableURL)
        chain.append({t("guardGraphExecutable"_key), lastComponent(*finding.executableURL),
                      GuardFindingCardPresenter::pathOf(*finding.executableURL), QStringLiteral("terminal.fill"),
                      programMeasured ? ByteSizes::text(evidence.fileSize) : t("guardGraphNoData"_key),
                      Tint::orange});
    // A signer's name wins over the status; without one, a trusted status is credited to Apple.
    // `signerText` is dereferenced unchecked, so it must return a value whenever `signerName` is
    // set.
    chain.append({t("guardGraphSignature"_key), GuardKindNames::of(signing.status),
                  signing.signerName ? *GuardFindingCardPresenter::signerText(signing)
                  : trusted          ? QStringLiteral("Apple Inc.")
                                     : t("guardGraphNoCertificate"_key),
                  trusted ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("xmark.seal.fill"),
                  signing.teamID ? *signing.teamID : t("guardGraphNoTeamID"_key),
                  trusted ? Tint::green : Tint::red});
    // `left(8)` takes a shorter hash whole, and the red accent does not depend on the finding's
    // severity.
    chain.append(
        {t("guardGraphHeuristics"_key), evidence.detectionEngine,
         GuardFindingCardPresenter::ruleOf(finding).value_or(t("guardGraphHeuristicMatch"_key)),
         QStringLiteral("magnifyingglass.circle.fill"),
         QStringLiteral("SHA256: ") + evidence.sha256.left(8) + QStringLiteral("..."), Tint::red});
    return chain;
}

} // namespace zelvix::GuardThreatGraphPresenter
