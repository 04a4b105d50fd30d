#pragma once

#include "BrowserExtensionItem.h"
#include "ConfigurationProfileItem.h"
#include "DetectionResult.h"
#include "DylibAuditItem.h"
#include "GuardFileVerdicts.h"
#include "GuardFinding.h"
#include "NetworkConnectionItem.h"
#include "NetworkIntegrityThreat.h"
#include "PersistenceScanItem.h"
#include "ProcessTreeNode.h"
#include "TCCPermissionEntry.h"

#include <functional>
#include <optional>

namespace zelvix {

/// How the Guard scan turns its stages' raw results into findings: titles, categories,
/// severities, evidence and markers, the allowlist key and whether the target may go into the
/// vault. Every finding is new (fresh id, built now, neither ignored nor quarantined).
namespace GuardFindingBuilders {

/// Digest, MD5 and size of one file; "none", nothing and 0 where they cannot be read.
struct FileEvidence
{
    QString sha256 = QStringLiteral("none");
    std::optional<QString> md5;
    qint64 fileSize = 0;
};
FileEvidence fileEvidence(const QUrl& file, GuardFileVerdicts& files);

/// The signature-rule check the persistence builder waits on (the engine frees itself
/// around it).
using Evaluate = std::function<std::optional<DetectionResult>(const QUrl&)>;

/// Our own privileged daemon: an entry running exactly this file with exactly this digest is
/// not reported as an unsigned system service (it is unsigned on this platform by design).
struct OwnDaemon
{
    QString executablePath;
    /// Empty: nothing is exempt.
    QString sha256;
};

/// The verdict on one persistence entry by the fixed rule order; nothing for an entry the
/// rules pass. Examines the executable when it exists, else the configuration file.
std::optional<GuardFinding> persistence(const PersistenceScanItem& entry, GuardFileVerdicts& files,
                                        const Evaluate& evaluate, const OwnDaemon& ownDaemon = {});
GuardFinding process(const ProcessTreeNode& node);
/// One finding for processes that run the same program for the same reasons (the copies of
/// one program run from memory, say): the first node's finding, titled with every pid.
GuardFinding process(const QList<ProcessTreeNode>& sameProgram);
/// The suspicious nodes in groups that `process(sameProgram)` takes: same executable path and
/// reasons, in the order each group's first node came.
QList<QList<ProcessTreeNode>> groupedBySameProgram(const QList<ProcessTreeNode>& suspicious);
GuardFinding socket(const NetworkConnectionItem& connection);
GuardFinding extension(const BrowserExtensionItem& extension);
GuardFinding library(const DylibAuditItem& item);
GuardFinding profile(const ConfigurationProfileItem& profile);
GuardFinding dns(const NetworkIntegrityThreat& threat);
GuardFinding privacyPermission(const TCCPermissionEntry& entry);
GuardFinding quickFile(const QUrl& file, const DetectionResult& detection, GuardFileVerdicts& files);

/// The file URL of a path; a relative one is taken from the current folder.
QUrl fileURL(const QString& path);
/// A report that names only `status`.
CodeSigningReport statusOnly(CodeSignStatus status);

} // namespace GuardFindingBuilders

} // namespace zelvix
