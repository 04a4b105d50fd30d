// The audit of an application bundle met by a deep scan: its own signature, then the
// direct children of five subfolders, without walking the bundle.
#include "DeepFileSystemScanner.h"

#include "DeepScanEvaluationQueue.h"
#include "FileTreeWalker.h"
#include "GuardPhrase.h"
#include "PathProbe.h"

#include <QFileInfo>

namespace zelvix {

// Judges a bundle in two steps: the validator checks the bundle as a whole, then files listed in
// its subfolders go to a `DeepScanEvaluationQueue`, which evaluates them in batches.
// `auditApplicationBundle` owns the result list and the queue and does the final flush, while
// `auditBundle` only adds to the queue it is given. A cancel ends the listing early, yet files
// already queued are still evaluated by that flush.
QList<GuardFinding> DeepFileSystemScanner::auditApplicationBundle(
    const QUrl& appURL, const SignatureEngine& signatureEngine, CodeSignValidator& codeSignValidator,
    qint64& totalScanned, const CancelPredicate& isCancelled, const ProgressCallback& onProgress) const
{
    // Declared before the queue, which keeps a reference to this list and so must be destroyed
    // first.
    QList<GuardFinding> findings;
    DeepScanEvaluationQueue queue = evaluationQueue(signatureEngine, codeSignValidator, findings);
    auditBundle(appURL, codeSignValidator, totalScanned, isCancelled, onProgress, queue);
    // Files short of a full batch are evaluated only here; without this call their findings would
    // be lost.
    queue.flush();
    return findings;
}

void DeepFileSystemScanner::auditBundle(const QUrl& appURL, CodeSignValidator& codeSignValidator,
                                        qint64& totalScanned, const CancelPredicate& isCancelled,
                                        const ProgressCallback& onProgress,
                                        DeepScanEvaluationQueue& queue) const
{
    // Logical paths name files in findings and URLs; the mapped host path serves only to reach the
    // disk.
    const QString logicalApp = appURL.toLocalFile();
    const QString bundleName = QFileInfo(logicalApp).fileName();
    CodeSigningReport signing = codeSignValidator.validate(appURL);
    if (signing.status == CodeSignStatus::invalidSignature) {
        ThreatEvidence evidence;
        evidence.sha256 = QStringLiteral("app_bundle");
        evidence.codeSigning = std::move(signing);
        evidence.matchedRuleName = QStringLiteral("BROKEN_BUNDLE_SIGNATURE");
        evidence.detectionEngine = QStringLiteral("CodeSignValidator");
        // Added before this bundle's files, so it precedes their findings; the queue holds it back
        // if earlier files still wait.
        queue.addFinding(GuardFinding{
            .id = QUuid::createUuid(),
            .title = GuardSentence::of(GuardPhraseKind::titleBrokenAppSignature, {bundleName}),
            .targetURL = appURL,
            .executableURL = appURL,
            .category = FindingCategory::invalidCodeSignature,
            .severity = ThreatSeverity::critical,
            .detectedAt = QDateTime::currentDateTimeUtc(),
            .evidence = std::move(evidence),
        });
    }

    platform::WalkOptions shallow;
    shallow.skipHidden = true;
    static const QStringList subfolders{
        QStringLiteral("Contents/MacOS"),
        QStringLiteral("Contents/Frameworks"),
        QStringLiteral("Contents/Library/LoginItems"),
        QStringLiteral("Contents/PlugIns"),
        QStringLiteral("Contents/Resources"),
    };
    for (const QString& subfolder : subfolders) {
        if (isCancelled())
            return;
        const QString logicalFolder = logicalApp + QLatin1Char('/') + subfolder;
        const QString hostFolder = m_hostPaths.map(logicalFolder);
        if (!platform::PathProbe::exists(hostFolder))
            continue;
        bool cancelled = false;
        // A shallow listing: every child is visited, none is entered.
        platform::FileTreeWalker::walk(
            hostFolder, shallow, [&](const platform::FileEntry& child, const platform::DirectoryHandle&) {
                if (isCancelled()) {
                    // Returning here leaves only the callback, so the flag carries the cancel out
                    // to the subfolder loop.
                    cancelled = true;
                    return platform::WalkStep::stop;
                }
                // Folders and files ruled out by name count too, and the caller's total runs on.
                ++totalScanned;
                // Entered with a total of 40, the fifth child makes 45 and reports 45 of 545.
                if (totalScanned % 15 == 0)
                    onProgress(ScanProgress(ScanPhase::scanningFileSystem,
                                            bundleName + QLatin1Char('/') + child.name, totalScanned,
                                            totalScanned + 500, 0.5));
                // A folder gives nothing, and a listed name alone can rule a file out.
                if (child.isDirectory() || isRuledOutByName(child.name))
                    return platform::WalkStep::skipChildren;
                const QUrl childURL = QUrl::fromLocalFile(logicalFolder + QLatin1Char('/') + child.name);
                // A link counts as 0 bytes, so it fills a batch by file count alone.
                if (std::optional<platform::NativePath> logical =
                        platform::NativePath::fromLocalFileUrl(childURL))
                    queue.addFile(std::move(*logical), child.isRegularFile() ? child.sizeBytes : 0, childURL);
                return platform::WalkStep::skipChildren;
            });
        if (cancelled)
            return;
    }
}

} // namespace zelvix
