#pragma once

#include "GuardSentence.h"

#include "CodeSigningReport.h"
#include "ThreatSeverity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>

namespace zelvix {

/// What kind of extension bundle an item is; the raw value is the Polish label.
enum class SystemExtensionKind : unsigned char {
    kernelExtension,
    endpointSecurity,
    networkExtension,
    driverExtension,
    genericSystemExtension,
};

namespace SystemExtensionKinds {
inline constexpr std::array<SystemExtensionKind, 5> allCases = {
    SystemExtensionKind::kernelExtension, SystemExtensionKind::endpointSecurity,
    SystemExtensionKind::networkExtension, SystemExtensionKind::driverExtension,
    SystemExtensionKind::genericSystemExtension};
/// The Polish label ("Rozszerzenie jądra (Legacy Kext)").
QString rawValue(SystemExtensionKind kind);
/// The kind whose label is exactly `raw`.
std::optional<SystemExtensionKind> fromRawValue(const QString& raw);
/// The case's name ("kernelExtension").
QString caseName(SystemExtensionKind kind);
} // namespace SystemExtensionKinds

/// One kernel or system extension bundle with its verdict.
struct SystemExtensionItem
{
    /// Equals `bundleIdentifier`.
    QString id;
    QString bundleIdentifier;
    /// The bundle folder's name with its extension ("Foo.kext").
    QString name;
    QUrl bundleURL;
    SystemExtensionKind kind = SystemExtensionKind::genericSystemExtension;
    /// Never filled by the auditor.
    std::optional<QString> parentAppPath;
    bool isParentAppMissing = false;
    CodeSigningReport codeSigning;
    bool isSuspicious = false;
    /// The kit's sentences, in the order the checks found them.
    QList<GuardSentence> suspiciousReasons;
    ThreatSeverity severity = ThreatSeverity::info;
};

/// Every kernel extension, then every system extension.
struct SystemExtensionsAuditReport
{
    QList<SystemExtensionItem> items;
    int totalKextsCount = 0;
    int totalSystemExtensionsCount = 0;

    qsizetype suspiciousCount() const
    {
        return std::count_if(items.cbegin(), items.cend(),
                             [](const SystemExtensionItem& item) { return item.isSuspicious; });
    }
};

} // namespace zelvix
