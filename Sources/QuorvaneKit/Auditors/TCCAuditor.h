#pragma once

#include "ApplicationLocator.h"
#include "AuditorSupport.h"
#include "HostPaths.h"
#include "TemporaryPlaces.h"
#include "TCCAuditResult.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// Reads the per-user and the system privacy-permission databases read-only, keeps the
/// granted rows of the eight sensitive services and judges each grant's program (missing,
/// untrusted signature, started from a temporary folder). Changes nothing; no state; any
/// thread; blocks while it reads and validates.
class TCCAuditor
{
public:
    /// Relative to the home folder.
    static inline const QString userDatabase =
        QStringLiteral("Library/Application Support/com.apple.TCC/TCC.db");
    static inline const QString systemDatabase =
        QStringLiteral("/Library/Application Support/com.apple.TCC/TCC.db");

    /// The judgement of one grant's program.
    struct ClientTrust
    {
        CodeSigningReport report;
        bool isSuspicious = false;
        std::optional<GuardSentence> reason;
    };

    static TCCAuditor& shared();

    TCCAuditor();
    TCCAuditor(platform::HostPaths paths, SignatureLookup signatures,
               TemporaryPlaces temporaryPlaces = TemporaryPlaces::standard());

    TCCAuditResult auditPermissions() const;

    /// `clientType` is stored by the caller only; it takes no part in the judgement.
    ClientTrust evaluateClientTrust(const QString& client, qint64 clientType,
                                    TCCPermissionCategory service) const;

    const ApplicationLocator& locator() const { return m_locator; }

private:
    struct DBReadResult
    {
        QList<TCCPermissionEntry> entries;
        bool refused = false;
    };
    DBReadResult readTCCDatabase(const QString& file) const;

    platform::HostPaths m_paths;
    SignatureLookup m_signatures;
    TemporaryPlaces m_temporaryPlaces;
    ApplicationLocator m_locator;
};

} // namespace zelvix
