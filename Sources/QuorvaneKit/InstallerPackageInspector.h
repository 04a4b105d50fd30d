#pragma once

#include "HostPaths.h"
#include "PackageInspectionReport.h"
#include "PackageToolTexts.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zelvix {

/// Judges a flat installer package (.pkg): is it signed and by whom, does it install into
/// sensitive system places, does its raw header carry dangerous shell commands. Never fails;
/// changes nothing on disk; any number of threads at once.
///
/// The signature report and payload listing come from a `platform::PackageToolTexts` in the
/// package tool's form; the rules here only read those texts. The header scan reads at most
/// 524,288 bytes of the file itself through `RegularFile` (a folder or FIFO gives no header
/// reasons). Logical paths are mapped through the `HostPaths` for I/O only. The payload is
/// listed up to `kPayloadBounds` (entries, unpacked bytes, time); a listing cut there says
/// so in the report's `incompleteReason`.
class InstallerPackageInspector
{
public:
    /// How much of the package the header scan reads at most.
    static constexpr qint64 kHeaderScanBytes = 524288;
    /// How far the payload listing goes at most.
    static constexpr platform::PackageToolTexts::PayloadBounds kPayloadBounds{};
    static constexpr qsizetype kMaxPayloadEntries = qsizetype(kPayloadBounds.maxEntries);

    /// The process-wide inspector: packages read directly (`XarPackageTexts`, the
    /// validator's built-in anchors), the real host.
    static const InstallerPackageInspector& shared();
    /// An inspector like `shared()` on another host.
    explicit InstallerPackageInspector(platform::HostPaths hostPaths = platform::HostPaths());
    /// An inspector on other texts (kept by reference: they must outlive the inspector);
    /// `bounds` are the ones `texts` was made with, for the report's wording.
    InstallerPackageInspector(const platform::PackageToolTexts& texts,
                              platform::HostPaths hostPaths = platform::HostPaths(),
                              platform::PackageToolTexts::PayloadBounds bounds = kPayloadBounds);

    PackageInspectionReport inspectPackage(const QUrl& url) const;
    // A path is no URL: say QUrl::fromLocalFile(path).
    PackageInspectionReport inspectPackage(const QString&) const = delete;

    struct SignatureVerdict
    {
        bool isSigned = false;
        std::optional<QString> authority;
        bool isTrusted = false;
    };
    /// The signature rules over a signature report text.
    static SignatureVerdict verifyPackageSignature(const QString& signatureText);
    /// The payload rules over a payload listing: trimmed lines, empty ones dropped.
    static QStringList readPayloadPaths(const QString& payloadText);
    /// Whether a listed payload path lands in one of the sensitive system places.
    static bool isSensitivePayloadPath(const QString& path);
    /// The header reasons for the bytes read from the start of a package.
    static QList<GuardSentence> dangerousCommandReasons(const QByteArray& header);
    /// The report's words for a listing that stopped at `limit` of `bounds`.
    static std::optional<GuardSentence>
    incompleteReasonFor(platform::PackageToolTexts::PayloadLimit limit,
                        const platform::PackageToolTexts::PayloadBounds& bounds);

private:
    QList<GuardSentence> scanPackageHeadersForDangerousCommands(const QString& hostPath) const;

    const platform::PackageToolTexts& m_texts;
    platform::HostPaths m_hostPaths;
    platform::PackageToolTexts::PayloadBounds m_bounds;
};

} // namespace zelvix
