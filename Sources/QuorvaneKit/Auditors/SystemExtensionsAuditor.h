#pragma once

#include "AuditorSupport.h"
#include "GuardFinding.h"
#include "HostPaths.h"
#include "SystemExtensionsReport.h"

#include <QList>
#include <QString>

namespace zelvix {

/// Lists the kernel extensions ("/Library/Extensions") and the system extensions
/// ("/Library/SystemExtensions", walked), names their kind, asks for their signatures and
/// looks for the application each system extension belongs to. Reads only; no state; any
/// thread; blocks while it walks and validates.
class SystemExtensionsAuditor
{
public:
    static inline const QString kernelExtensionsFolder = QStringLiteral("/Library/Extensions");
    static inline const QString systemExtensionsFolder = QStringLiteral("/Library/SystemExtensions");
    static inline const QString applicationsFolder = QStringLiteral("/Applications");

    static SystemExtensionsAuditor& shared();

    SystemExtensionsAuditor();
    SystemExtensionsAuditor(platform::HostPaths paths, SignatureLookup signatures);

    SystemExtensionsAuditReport auditAllExtensions() const;
    /// One finding per suspicious item, in report order.
    QList<GuardFinding> findingsFromExtensionsReport(const SystemExtensionsAuditReport& report) const;

    /// Each word's first letter upper case, the rest lower; a word starts after any
    /// character that is neither a letter nor a digit ("my-app" gives "My-App").
    static QString capitalized(const QString& text);

private:
    SystemExtensionItem inspectKext(const QString& path) const;
    SystemExtensionItem inspectSystemExtension(const QString& path) const;

    platform::HostPaths m_paths;
    SignatureLookup m_signatures;
};

} // namespace zelvix
