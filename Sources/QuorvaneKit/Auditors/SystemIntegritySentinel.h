#pragma once

#include "SystemIntegrityReport.h"

#include <QDateTime>
#include <QFuture>
#include <QMutex>

#include <functional>
#include <optional>

namespace zelvix {

class MacPostureTools;

namespace platform {
class HostPostureReader;
}

/// Probes five protections (SIP, Gatekeeper, FileVault, the firewall and its stealth mode)
/// with the system tools, weighs them into a score and a grade, and keeps the last report
/// for 60 seconds. Any thread; the cache is guarded, never held while probing.
class SystemIntegritySentinel
{
public:
    using Clock = std::function<QDateTime()>;
    static constexpr int cacheSeconds = 60;

    static SystemIntegritySentinel& shared();

    SystemIntegritySentinel();
    /// `clock` tells the time of the cache. Where a Mac's tool is missing (on this system the
    /// Mac's posture tools are never given), `host` reads disk encryption, the firewall and
    /// ping replies; SIP and Gatekeeper then are not available. Both must outlive the sentinel.
    SystemIntegritySentinel(Clock clock, platform::HostPostureReader& host, const MacPostureTools* macTools = nullptr);

    /// Probes one after another on the caller's thread (unless a fresh report is cached).
    SystemIntegrityReport auditSystemIntegrity(bool forceRefresh);
    /// Probes the five tools at once on the thread pool, joined in the fixed order; a fresh
    /// cached report comes back without starting anything.
    QFuture<SystemIntegrityReport> auditSystemIntegrityAsync(bool forceRefresh);
    void invalidateCache();

    /// The weighted score of the five states and its grade.
    static int scoreOf(bool sip, bool gatekeeper, bool fileVault, bool firewall, bool stealth);
    /// The enabled weights out of those of the protections that could be read, truncated;
    /// 0 when none could.
    static int scoreOf(const QList<SystemSecurityFeatureStatus>& features);
    static QString gradeOf(int score);

private:
    std::optional<SystemIntegrityReport> cachedReport(bool forceRefresh);
    void saveCachedReport(const SystemIntegrityReport& report);
    static SystemIntegrityReport reportOf(SystemSecurityFeatureStatus sip,
                                          SystemSecurityFeatureStatus gatekeeper,
                                          SystemSecurityFeatureStatus fileVault,
                                          SystemSecurityFeatureStatus firewall,
                                          SystemSecurityFeatureStatus stealth);

    SystemSecurityFeatureStatus auditSIP() const;
    SystemSecurityFeatureStatus auditGatekeeper() const;
    SystemSecurityFeatureStatus auditFileVault() const;
    SystemSecurityFeatureStatus auditFirewall() const;
    SystemSecurityFeatureStatus auditStealthMode() const;

    Clock m_clock;
    platform::HostPostureReader& m_host;
    const MacPostureTools* m_macTools;
    QMutex m_lock;
    std::optional<SystemIntegrityReport> m_cachedReport;
    std::optional<QDateTime> m_cacheTimestamp;
};

} // namespace zelvix
