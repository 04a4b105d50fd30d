#pragma once

#include "AuditorSupport.h"
#include "GuardFinding.h"
#include "HostPaths.h"
#include "SudoersIntegrityReport.h"

#include <QList>
#include <QString>

namespace zelvix {

/// Checks the sudo rule files (owner, mode, rules that run anything without a password) and
/// the privileged helper tools (signature, launch job). Reads only; no state; any thread;
/// blocks while it reads and validates.
class SudoersIntegrityAuditor
{
public:
    static inline const QString sudoersFile = QStringLiteral("/etc/sudoers");
    static inline const QString sudoersFolder = QStringLiteral("/etc/sudoers.d");
    static inline const QString helperToolsFolder = QStringLiteral("/Library/PrivilegedHelperTools");
    static inline const QString launchDaemonsFolder = QStringLiteral("/Library/LaunchDaemons");

    static SudoersIntegrityAuditor& shared();

    SudoersIntegrityAuditor();
    SudoersIntegrityAuditor(platform::HostPaths paths, SignatureLookup signatures);

    SudoersIntegrityReport auditSudoersAndPrivilegedHelpers() const;
    /// One finding per rule-file threat, then one per suspicious helper.
    QList<GuardFinding> findingsFromReport(const SudoersIntegrityReport& report) const;

    /// The SHA-256 (lower-case hex) of the daemon this application installs; the helper at
    /// its install path with exactly this digest counts as trusted. Set once at start-up by
    /// the application (the daemon links this code and cannot know its own build's digest);
    /// empty, nothing is exempt. Any thread.
    static void setTrustedHelperDigest(const QString& sha256);
    static QString trustedHelperDigest();

private:
    void auditSudoersFile(const QString& path, QList<SudoersThreatItem>& threats) const;
    PrivilegedHelperItem inspectPrivilegedHelper(const QString& path) const;
    bool isOurOwnDaemon(const QString& path) const;

    platform::HostPaths m_paths;
    SignatureLookup m_signatures;
};

} // namespace zelvix
