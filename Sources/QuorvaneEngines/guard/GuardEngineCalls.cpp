/*
 * Implements the GuardEngineCalls interface on a real GuardEngine by handing each call to the
 * engine method of the same name. The class is in an unnamed namespace, so other code gets one
 * through `forEngine` and sees just the interface. It adds no cache, lock or error handling:
 * values, futures and exceptions reach the caller as the engine gave them.
 */
#include "guard/GuardEngineCalls.h"

namespace zelvix {
namespace {

// A new pure virtual method in the interface leaves this class abstract, and `forEngine` stops
// compiling until an override is added here.
class ForwardingGuardEngineCalls final : public GuardEngineCalls
{
public:
    explicit ForwardingGuardEngineCalls(GuardEngine& engine) : m_engine(engine) {}

    // The wrapper being const does not make the engine const, because constness does not pass
    // through a reference member.
    std::optional<ScanSession> latestSession() const override { return m_engine.latestSession(); }
    GuardShieldStatus shieldStatus() const override { return m_engine.shieldStatus(); }
    QFuture<ScanSession> scan(const ScanScope& scope, ProgressHandler onProgress) override
    {
        // The handler was taken by value, so moving it on saves a second copy of the function and
        // its captures. It must not be used after this line.
        return m_engine.scan(scope, std::move(onProgress));
    }
    QFuture<void> cancelScan() override { return m_engine.cancelScan(); }
    QFuture<QuarantineRecord> quarantine(const GuardFinding& finding) override
    {
        // The engine's future is returned without waiting for it, so the wrapper itself never
        // blocks on a result.
        return m_engine.quarantine(finding);
    }
    QFuture<QuarantineRestoreOutcome> restore(const QuarantineRecord& record) override
    {
        return m_engine.restore(record);
    }
    QFuture<void> permanentlyDelete(const QuarantineRecord& record) override
    {
        return m_engine.permanentlyDelete(record);
    }
    QFuture<QList<QuarantineRecord>> getQuarantinedItems() override { return m_engine.getQuarantinedItems(); }
    QFuture<bool> addToAllowlist(const QString& key) override { return m_engine.addToAllowlist(key); }
    QFuture<std::optional<SystemBaselineSnapshot>> getActiveBaseline() override
    {
        // The optional inside the future is passed on untouched; the caller has to test it before
        // reading a snapshot.
        return m_engine.getActiveBaseline();
    }
    QFuture<SystemBaselineSnapshot> createBaselineSnapshot() override
    {
        return m_engine.createBaselineSnapshot();
    }
    QFuture<std::optional<BaselineDiffReport>> diffCurrentAgainstBaseline() override
    {
        return m_engine.diffCurrentAgainstBaseline();
    }
    QFuture<void> clearBaselineSnapshot() override { return m_engine.clearBaselineSnapshot(); }
    QFuture<void> setShieldSwitch(GuardEngine::Shield shield, bool on) override
    {
        // The interface uses the engine's own Shield type, so no mapping is needed that could fall
        // out of step with it.
        return m_engine.setShieldSwitch(shield, on);
    }
    QFuture<GuardEngine::HardwarePrivacy> checkHardwarePrivacy() override
    {
        return m_engine.checkHardwarePrivacy();
    }
    QFuture<TCCAuditResult> auditTCCPermissions() override { return m_engine.auditTCCPermissions(); }
    QFuture<QList<NetworkConnectionItem>> inspectNetworkSockets() override
    {
        return m_engine.inspectNetworkSockets();
    }
    QFuture<QList<PrivacyAccessEvent>> getRecentPrivacyEvents() override
    {
        return m_engine.getRecentPrivacyEvents();
    }
    QFuture<QList<BrowserExtensionItem>> scanBrowserExtensions() override
    {
        return m_engine.scanBrowserExtensions();
    }
    QFuture<QList<ProcessTreeNode>> auditProcessTree() override { return m_engine.auditProcessTree(); }
    QFuture<bool> terminateProcess(qint32 pid, std::uint64_t startTime) override
    {
        return m_engine.terminateProcess(pid, startTime);
    }
    QFuture<HardeningAuditReport> auditHardeningPosture() override
    {
        return m_engine.auditHardeningPosture();
    }
    QFuture<DylibAuditResult> auditDylibs() override { return m_engine.auditDylibs(); }
    QFuture<std::pair<bool, GuardSentence>> resetTCCPermission(TCCPermissionCategory service,
                                                               const std::optional<QString>& client) override
    {
        // An unset `client` stays unset and is not turned into an empty string, so the engine can
        // tell the two apart.
        return m_engine.resetTCCPermission(service, client);
    }
    QFuture<bool> openTCCSettings(TCCPermissionCategory service) override
    {
        return m_engine.openTCCSettings(service);
    }
    QFuture<ConfigurationProfilesReport> auditConfigurationProfiles() override
    {
        return m_engine.auditConfigurationProfiles();
    }
    QFuture<NetworkIntegrityReport> auditNetworkIntegrity() override
    {
        return m_engine.auditNetworkIntegrity();
    }
    QFuture<bool> flushDNSCache() override { return m_engine.flushDNSCache(); }
    QFuture<HardwareSpyReport> auditHardwareSpy() override { return m_engine.auditHardwareSpy(); }
    QFuture<QList<QuarantineAuditItem>> auditQuarantine(const std::optional<QStringList>& folders) override
    {
        return m_engine.auditQuarantine(folders);
    }
    QFuture<RansomwareAuditResult> auditRansomware(const std::optional<QStringList>& directories) override
    {
        return m_engine.auditRansomware(directories);
    }
    QFuture<QList<USBVolumeScanResult>> auditUSBMounts() override { return m_engine.auditUSBMounts(); }
    QFuture<SystemExtensionsAuditReport> auditSystemExtensions() override
    {
        return m_engine.auditSystemExtensions();
    }
    QFuture<SudoersIntegrityReport> auditSudoersAndHelpers() override
    {
        return m_engine.auditSudoersAndHelpers();
    }
    QFuture<SystemIntegrityReport> auditSystemIntegrity(bool forceRefresh) override
    {
        // No earlier report is kept here, so `forceRefresh` has its whole effect, if any, inside
        // the engine.
        return m_engine.auditSystemIntegrity(forceRefresh);
    }

private:
    // Not owned. The reference cannot be pointed at another engine later, so one wrapper serves
    // one engine for its whole life.
    GuardEngine& m_engine;
};

} // namespace

// Each call makes a new wrapper, and the shared pointer counts owners of the wrapper alone,
// without keeping the engine alive. Two wrappers made for the same engine act on the same engine
// state.
std::shared_ptr<GuardEngineCalls> GuardEngineCalls::forEngine(GuardEngine& engine)
{
    return std::make_shared<ForwardingGuardEngineCalls>(engine);
}

} // namespace zelvix
