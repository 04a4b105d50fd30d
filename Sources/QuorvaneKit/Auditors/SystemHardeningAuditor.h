#pragma once

#include "HardeningAuditReport.h"
#include "HostPaths.h"

#include <QList>
#include <QString>

namespace zelvix {

class MacPostureTools;

namespace platform {
class HostPostureReader;
}

/// Grades the machine's security posture with seven fixed checks (six system tools and the
/// software-update preferences) into a score and a letter. Where a Mac's tool or file is
/// missing (on this system the Mac's posture tools are never given), this system's
/// counterpart answers (firewall, its stealth mode, remote login, updates, disk encryption); a check with none
/// is not available and left out of the score. No state, no cache; any thread; blocks while
/// the tools run one after another.
class SystemHardeningAuditor
{
public:
    static inline const QString softwareUpdatePreferences =
        QStringLiteral("/Library/Preferences/com.apple.SoftwareUpdate.plist");

    static SystemHardeningAuditor& shared();

    SystemHardeningAuditor();
    /// The reader and the Mac's tools (none on this system) must outlive the auditor.
    SystemHardeningAuditor(platform::HostPaths paths, platform::HostPostureReader& host,
                           const MacPostureTools* macTools = nullptr);

    HardeningAuditReport auditSystemPosture() const;

    /// The score of the passed weights out of those of the checks that ran, truncated, and
    /// its letter.
    static int scoreOf(const QList<HardeningCheckItem>& items);
    static QString gradeOf(int score);

private:
    HardeningCheckItem checkSIP() const;
    HardeningCheckItem checkFileVault() const;
    HardeningCheckItem checkGatekeeper() const;
    HardeningCheckItem checkApplicationFirewall() const;
    HardeningCheckItem checkFirewallStealthMode() const;
    HardeningCheckItem checkSSHRemoteLogin() const;
    HardeningCheckItem checkAutomaticSecurityUpdates() const;

    platform::HostPaths m_paths;
    platform::HostPostureReader& m_host;
    const MacPostureTools* m_macTools;
};

} // namespace zelvix
