/*
 * Turns requests on the engine into tasks: each method hands a lambda to submit and gives the
 * caller a QFuture for its result. The tasks pass the work to the vault, auditors, sentinels or
 * scanners in m_wiring, and capture arguments by value because the caller's references may be gone
 * when they run. Quarantine and restore also bring the latest session and its active count into
 * line, and the privacy sentinel calls record their switch. That shared state is touched here only
 * under m_stateLock, after the outside call has returned.
 */
#include "GuardEngine.h"

#include "SafetyError.h"

namespace zelvix {

QFuture<QuarantineRecord> GuardEngine::quarantine(const GuardFinding& finding)
{
    return submit([this, finding] {
        // Only a finding about one file's content may move it: other targets (a system folder,
        // the hosts file, a running program) are not the threat itself.
        if (!finding.isQuarantinable)
            throw SafetyError::systemProtectedPath(finding.targetURL.path());
        // The move comes before any change to the session: if the vault throws, the finding stays
        // unmarked and the count stands. It also keeps the state lock free while files are being
        // moved.
        QuarantineRecord record =
            m_wiring.vault.isolate(QuarantineTarget::of(finding), finding.title, finding.category);
        QMutexLocker locker(&m_stateLock);
        // With no session yet, or one from a newer scan that lacks this id, nothing is marked and
        // the record is still returned.
        if (m_latestSession) {
            for (GuardFinding& kept : m_latestSession->findings) {
                if (kept.id == finding.id) {
                    kept.isQuarantined = true;
                    // Counted afresh from the whole list, not lowered by one, so quarantining a
                    // finding already marked does not take it off twice.
                    m_status.activeThreatsCount = GuardFindings::activeCount(m_latestSession->findings);
                    break;
                }
            }
        }
        return record;
    });
}

QFuture<QuarantineRestoreOutcome> GuardEngine::restore(const QuarantineRecord& record)
{
    return submit([this, record] {
        const QuarantineRestoreOutcome outcome = m_wiring.vault.restore(record);
        QMutexLocker locker(&m_stateLock);
        if (!m_latestSession)
            return outcome;
        // The user put the file back on purpose: its finding is no longer quarantined, and no
        // longer active either, so it neither counts nor offers to be isolated again.
        for (GuardFinding& kept : m_latestSession->findings) {
            // A record is tied back to its finding by original place, not by id. Where two
            // findings name the same file and only the second is quarantined, the first is passed
            // over and keeps its flags.
            if (kept.isQuarantined && kept.targetURL == record.originalURL) {
                kept.isQuarantined = false;
                kept.isIgnored = true;
                m_status.activeThreatsCount = GuardFindings::activeCount(m_latestSession->findings);
                break;
            }
        }
        return outcome;
    });
}

// Leaves the session alone: a finding marked as quarantined keeps that mark after its file is
// deleted.
QFuture<void> GuardEngine::permanentlyDelete(const QuarantineRecord& record)
{
    return submit([this, record] { m_wiring.vault.permanentlyDelete(record); });
}

QFuture<QList<QuarantineRecord>> GuardEngine::getQuarantinedItems()
{
    return submit([this] { return m_wiring.vault.quarantinedItems(); });
}

QFuture<TCCAuditResult> GuardEngine::auditTCCPermissions()
{
    return submit([this] { return m_wiring.auditors.auditPermissions(); });
}

QFuture<QList<NetworkConnectionItem>> GuardEngine::inspectNetworkSockets()
{
    return submit([this] { return m_wiring.auditors.inspectActiveSockets(); });
}

QFuture<GuardEngine::HardwarePrivacy> GuardEngine::checkHardwarePrivacy()
{
    return submit([this] {
        // The braces fill the fields in order, microphone first. The two are read one after the
        // other, so they are not a picture of a single instant.
        return HardwarePrivacy{m_wiring.sentinels.isMicrophoneRunning(),
                               m_wiring.sentinels.isCameraRunning()};
    });
}

QFuture<void> GuardEngine::startPrivacySentinel()
{
    return submit([this] {
        m_wiring.sentinels.startPrivacySentinel();
        QMutexLocker locker(&m_stateLock);
        // Set only once the sentinel's start has returned; if that throws, the switch keeps its
        // former value. The enum value is the index into m_switches.
        m_switches[std::size_t(Shield::privacySentinel)] = true;
    });
}

QFuture<void> GuardEngine::stopPrivacySentinel()
{
    return submit([this] {
        m_wiring.sentinels.stopPrivacySentinel();
        QMutexLocker locker(&m_stateLock);
        // Mirrors the start: the switch stays on until the stop has returned.
        m_switches[std::size_t(Shield::privacySentinel)] = false;
    });
}

QFuture<QList<PrivacyAccessEvent>> GuardEngine::getRecentPrivacyEvents()
{
    return submit([this] { return m_wiring.sentinels.recentPrivacyEvents(); });
}

QFuture<QList<BrowserExtensionItem>> GuardEngine::scanBrowserExtensions()
{
    return submit([this] { return m_wiring.auditors.scanAllBrowsers(); });
}

QFuture<QList<ProcessTreeNode>> GuardEngine::auditProcessTree()
{
    return submit([this] { return m_wiring.auditors.auditProcessTree(); });
}

// The system may give a finished process's pid to a new one, so the start time goes along to tell
// the two apart.
QFuture<bool> GuardEngine::terminateProcess(qint32 pid, std::uint64_t startTime)
{
    return submit([this, pid, startTime] { return m_wiring.auditors.terminateProcess(pid, startTime); });
}

QFuture<HardeningAuditReport> GuardEngine::auditHardeningPosture()
{
    return submit([this] { return m_wiring.auditors.auditHardeningPosture(); });
}

QFuture<DylibAuditResult> GuardEngine::auditDylibs()
{
    return submit([this] { return m_wiring.auditors.auditDylibs(); });
}

QFuture<std::pair<bool, GuardSentence>> GuardEngine::resetTCCPermission(TCCPermissionCategory service,
                                                                        const std::optional<QString>& client)
{
    return submit([this, service, client] { return m_wiring.auditors.resetPermission(service, client); });
}

QFuture<bool> GuardEngine::openTCCSettings(TCCPermissionCategory service)
{
    return submit([this, service] { return m_wiring.auditors.openPermissionSettings(service); });
}

QFuture<ConfigurationProfilesReport> GuardEngine::auditConfigurationProfiles()
{
    return submit([this] { return m_wiring.auditors.auditProfiles(); });
}

QFuture<NetworkIntegrityReport> GuardEngine::auditNetworkIntegrity()
{
    return submit([this] { return m_wiring.auditors.auditNetworkIntegrity(); });
}

QFuture<bool> GuardEngine::flushDNSCache()
{
    return submit([this] { return m_wiring.auditors.flushDNSCache(); });
}

QFuture<HardwareSpyReport> GuardEngine::auditHardwareSpy()
{
    return submit([this] { return m_wiring.auditors.auditHardwareSpy(); });
}

QFuture<std::optional<SystemBaselineSnapshot>> GuardEngine::getActiveBaseline()
{
    // whileFreed lets go of the engine during the vault call, so other work need not wait for it.
    return submit([this] { return whileFreed([this] { return m_wiring.vault.activeBaseline(); }); });
}

QFuture<SystemBaselineSnapshot> GuardEngine::createBaselineSnapshot()
{
    // Two separate waits: the engine is freed for listing the entries and again for storing them,
    // and is held in between. Other work may therefore run during either one. The list is local to
    // the task, so such work cannot change it.
    return submit([this] {
        const QList<PersistenceScanItem> items =
            whileFreed([this] { return m_wiring.scanners.scanPersistence(); });
        return whileFreed([&] { return m_wiring.vault.createBaseline(items); });
    });
}

// Lists the entries with the same scanPersistence call that createBaselineSnapshot uses, so both
// sides of the comparison come from one source. An empty optional from the vault is passed on as
// it is.
QFuture<std::optional<BaselineDiffReport>> GuardEngine::diffCurrentAgainstBaseline()
{
    return submit([this] {
        const QList<PersistenceScanItem> items =
            whileFreed([this] { return m_wiring.scanners.scanPersistence(); });
        return whileFreed([&] { return m_wiring.vault.diffAgainstBaseline(items); });
    });
}

QFuture<void> GuardEngine::clearBaselineSnapshot()
{
    return submit([this] { whileFreed([this] { m_wiring.vault.clearBaseline(); }); });
}

QFuture<QList<QuarantineAuditItem>> GuardEngine::auditQuarantine(const std::optional<QStringList>& folders)
{
    // No value and an empty list are different arguments, and both reach the auditor unchanged.
    // The scan's downloads stage passes no value.
    return submit([this, folders] { return m_wiring.auditors.auditQuarantine(folders); });
}

QFuture<RansomwareAuditResult> GuardEngine::auditRansomware(const std::optional<QStringList>& directories)
{
    return submit([this, directories] { return m_wiring.auditors.auditRansomware(directories); });
}

QFuture<QList<USBVolumeScanResult>> GuardEngine::auditUSBMounts()
{
    return submit([this] { return m_wiring.auditors.scanAllExternalVolumes(); });
}

QFuture<SystemExtensionsAuditReport> GuardEngine::auditSystemExtensions()
{
    return submit([this] { return m_wiring.auditors.auditAllExtensions(); });
}

QFuture<SudoersIntegrityReport> GuardEngine::auditSudoersAndHelpers()
{
    return submit([this] { return m_wiring.auditors.auditSudoersAndHelpers(); });
}

QFuture<SystemIntegrityReport> GuardEngine::auditSystemIntegrity(bool forceRefresh)
{
    return submit([this, forceRefresh] {
        // Unlike the other audits here, this one frees the engine while it runs.
        return whileFreed(
            [this, forceRefresh] { return m_wiring.auditors.auditSystemIntegrity(forceRefresh); });
    });
}

} // namespace zelvix
