/*
 * Turns one finding into an ordered chain of graph nodes: the target, its executable, the
 * signature check and the detection. The chain has three or four nodes, because the executable is
 * left out when the finding names none. Each node is filled by position, so the six values must
 * keep the order GuardGraphNode expects.
 */
#include "GuardThreatGraphPresenter.h"

#include "ByteSizes.h"
#include "CodeSignStatus.h"
#include "GuardFindingCardPresenter.h"

#include <QFileInfo>

namespace zelvix::GuardThreatGraphPresenter {
namespace {

// QFileInfo takes what follows the last slash: "/a/b" gives "b", while "/a/b/" gives an empty
// name.
QString lastComponent(const QUrl& url)
{
    return QFileInfo(GuardFindingCardPresenter::pathOf(url)).fileName();
}

} // namespace

QList<GuardGraphNode> nodes(const GuardFinding& finding)
{
    const ThreatEvidence& evidence = finding.evidence;
    const CodeSigningReport& signing = evidence.codeSigning;
    const bool trusted = CodeSignStatuses::isTrusted(signing.status);
    QList<GuardGraphNode> chain;
    chain.append({QStringLiteral("1. Wektor Persystencji (Konfiguracja)"), lastComponent(finding.targetURL),
                  GuardFindingCardPresenter::pathOf(finding.targetURL), QStringLiteral("doc.text.fill"),
                  FindingCategories::displayName(finding.category), Tint::accent});
    // A file size below 1 counts as unknown and shows the no-data text, so an empty file reads the
    // same as an unmeasured one.
    if (finding.executableURL)
        chain.append({QStringLiteral("2. Plik Wykonywalny (Payload)"), lastComponent(*finding.executableURL),
                      GuardFindingCardPresenter::pathOf(*finding.executableURL),
                      QStringLiteral("terminal.fill"),
                      evidence.fileSize >= 1 ? ByteSizes::text(evidence.fileSize)
                                             : QStringLiteral("Brak danych"),
                      Tint::orange});
    // Symbol and tint both follow the one trust result, so they cannot contradict each other; a
    // missing team ID is replaced by a text.
    chain.append({QStringLiteral("3. Weryfikacja Podpisu Cyfrowego"),
                  CodeSignStatuses::displayName(signing.status),
                  signing.signerName ? *signing.signerName
                  : trusted          ? QStringLiteral("Apple Inc.")
                                     : QStringLiteral("Brak zarejestrowanego certyfikatu"),
                  trusted ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("xmark.seal.fill"),
                  signing.teamID ? *signing.teamID : QStringLiteral("Brak Team ID"),
                  trusted ? Tint::green : Tint::red});
    // Shows the first 8 characters of the hash; left() returns a shorter string whole. The tint is
    // red whatever the signature result.
    chain.append({QStringLiteral("4. Analiza Heurystyczna & Sygnatury"), evidence.detectionEngine,
                  evidence.matchedRuleName ? *evidence.matchedRuleName
                                           : QStringLiteral("Heurystyczne wykrycie nietypowych parametrów"),
                  QStringLiteral("magnifyingglass.circle.fill"),
                  QStringLiteral("SHA256: ") + evidence.sha256.left(8) + QStringLiteral("..."), Tint::red});
    return chain;
}

} // namespace zelvix::GuardThreatGraphPresenter
