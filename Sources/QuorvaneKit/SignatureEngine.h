#pragma once

#include "DetectionResult.h"
#include "HeuristicRule.h"
#include "HostPaths.h"
#include "KnownThreatSignature.h"
#include "TextPatternSet.h"

#include <QByteArrayView>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace zelvix {

class ScannedFile;

/// The security module's file-content matcher: a table of 17 known-threat SHA-256 digests,
/// 9 text-pattern rules over the first 2 MiB of a file, 22 family names matched in file
/// names, streamed file digests, and a probe for a local ClamAV daemon socket.
///
/// The tables are built in the constructor and only read afterwards, so every member may
/// run on any number of threads at once. The asynchronous forms run their synchronous core
/// on Qt's global thread pool; the engine must outlive their futures (`shared()` does).
/// Logical paths (URLs, socket paths) are mapped through the `HostPaths` for I/O only.
class SignatureEngine
{
public:
    /// How much of a file the text stage reads at most (2 MiB).
    static constexpr qsizetype kTextStageBytes = 2097152;
    /// How long the ClamAV probe waits to connect, to send and for the answer.
    static constexpr int kClamAVTimeoutSeconds = 2;
    /// Socket paths longer than this (in UTF-8 bytes) are never tried.
    static constexpr qsizetype kMaxSocketPathBytes = 103;

    /// The process-wide engine, built on first use.
    static const SignatureEngine& shared();

    explicit SignatureEngine(platform::HostPaths hostPaths = platform::HostPaths());

    /// The record stored under `digest` in any letter case, or nothing.
    std::optional<KnownThreatSignature> lookupKnownHash(const QString& digest) const;

    /// The two-stage match (digest table, then text rules) on the pool. Never fails: any
    /// error ends in no result.
    QFuture<std::optional<DetectionResult>> evaluate(const QUrl& url) const;
    /// The same on the calling thread, for scans that already run on a worker.
    std::optional<DetectionResult> evaluateSynchronously(const QUrl& url) const;
    /// The same over a file that a scan has read once (`ScannedFile::readThrough`), keeping
    /// `kTextStageBytes` + 1 bytes: its digest, then its kept bytes. Nothing is read again.
    std::optional<DetectionResult> evaluateRead(const ScannedFile& file) const;
    QFuture<std::optional<DetectionResult>> evaluate(const QString&) const = delete;

    /// The first of `knownMalwarePatterns` found in the lower-cased file name, as a
    /// "NamePatternMatcher" result; nothing without a hit.
    std::optional<DetectionResult> evaluateFileName(const QString& name) const;
    /// The digest table and the text rules as built in, for tools that compare other
    /// scanners with the same rules.
    QList<KnownThreatSignature> knownSignatures() const { return m_signatureDatabase.values(); }
    const QList<HeuristicRule>& heuristicRules() const { return m_heuristicRules; }
    /// 22 lower-case family names, in the order they are tried.
    static const QStringList& knownMalwarePatterns();

    /// Lower-case hexadecimal digests of the regular file at the URL's path, read in 64 KiB
    /// pieces. Throw `platform::FileSystemError` when the file cannot be opened or read (a
    /// folder, FIFO or device at once; a non-file URL as EINVAL).
    QString computeSHA256(const QUrl& url) const;
    QString computeMD5(const QUrl& url) const;

    /// The first of the four daemon socket paths that exists (any kind of item), as the
    /// logical path; nothing when none does. Debian's own clamd socket is not among them.
    std::optional<QString> checkClamAVSocketAvailability() const;
    /// Whether a daemon at the Unix socket answers "PING\n" with text holding "PONG",
    /// asked on the pool; false on any failure or after the time limit.
    QFuture<bool> pingClamAV(const QString& socketPath) const;
    bool pingClamAVSynchronously(const QString& socketPath) const;

    /// The bytes the text stage matches in, or nothing when they are no text: strict UTF-8,
    /// else strict 7-bit ASCII. When the read was cut at `kTextStageBytes`, an incomplete
    /// UTF-8 sequence at the very end is dropped first.
    static std::optional<QByteArrayView> textStageText(QByteArrayView bytes, bool cutAtLimit);

private:
    void loadBuiltinSignatures();
    void loadBuiltinHeuristicRules();
    std::optional<DetectionResult> matchRules(QByteArrayView text) const;
    QString digest(const QUrl& url, bool sha256) const;

    platform::HostPaths m_hostPaths;
    /// Keyed by the lower-cased digest.
    QHash<QString, KnownThreatSignature> m_signatureDatabase;
    QList<HeuristicRule> m_heuristicRules;
    /// Every rule's patterns, looked for in one pass; per rule, the indices of its entries.
    TextPatternSet m_rulePatterns;
    std::vector<std::vector<int>> m_rulePatternIndices;
};

} // namespace zelvix
