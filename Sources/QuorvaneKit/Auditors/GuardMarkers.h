#pragma once

#include "GuardFinding.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace zelvix {

/// What the auditors that make their own findings share.
namespace GuardMarkers {

/// The marker value of a text: a 64-bit hash, seeded at random once per run, written as a
/// signed decimal. The same text gives the same marker within one run, others in the next;
/// a marker stands where a finding is not about one file's content.
QString markerHash(const QString& text);

/// A finding with a fresh identifier and the current time; the caller fills the evidence.
GuardFinding newFinding(const GuardSentence& title, const QUrl& target, const std::optional<QUrl>& executable,
                        FindingCategory category, ThreatSeverity severity);

/// Evidence that names its marker or digest, the signature, the rule, the deciding component
/// and what matched (the auditor's sentences, or matched strings as plain text); no MD5, no
/// property list.
ThreatEvidence evidence(const QString& sha256, const CodeSigningReport& codeSigning, const QString& rule,
                        const QString& engine, const QList<GuardSentence>& matched, qint64 fileSize = 0);

/// The allowlist key of one finding among several about the same file (a rule line, one
/// problem of a file on a volume): the file's path, exact even when it is not UTF-8, then
/// "#" and the item. Trusting it leaves the file's other findings, and later different ones,
/// in place; the file's plain path still trusts them all.
QString itemAllowlistKey(const QUrl& file, const QString& item);

/// The size of the entry at a path on this system, links not followed; 0 when unreadable.
qint64 entrySize(const QString& hostPath);

} // namespace GuardMarkers

} // namespace zelvix
