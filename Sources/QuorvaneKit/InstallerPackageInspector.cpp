#include "InstallerPackageInspector.h"

#include "CodeSignValidator.h"
#include "FileSystemError.h"
#include "GuardPhrase.h"
#include "PathProbe.h"
#include "RegularFile.h"
#include "SpacesAndTabs.h"
#include "linux/XarPackageTexts.h"

#include <QFileInfo>
#include <QLatin1StringView>

namespace zelvix {
namespace {

const QStringList& sensitiveTargetPaths()
{
    static const QStringList paths{
        QStringLiteral("library/launchdaemons"),
        QStringLiteral("library/launchagents"),
        QStringLiteral("private/tmp"),
        QStringLiteral("private/var/tmp"),
        QStringLiteral("etc/periodic"),
        QStringLiteral("etc/sudoers"),
        QStringLiteral("usr/bin"),
        QStringLiteral("bin"),
        QStringLiteral("sbin"),
    };
    return paths;
}

const QStringList& dangerousScriptPatterns()
{
    static const QStringList patterns{
        QStringLiteral("curl "),
        QStringLiteral("wget "),
        QStringLiteral("| sh"),
        QStringLiteral("| bash"),
        QStringLiteral("osascript -e"),
        QStringLiteral("base64 -d"),
        QStringLiteral("spctl --master-disable"),
        QStringLiteral("chmod 777"),
        QStringLiteral("chmod +s"),
        QStringLiteral("dscl . -create"),
    };
    return patterns;
}

const platform::PackageToolTexts& directTexts()
{
    static const platform::XarPackageTexts texts(CodeSignValidator::builtinAnchors(),
                                                 InstallerPackageInspector::kPayloadBounds);
    return texts;
}

QString stripDotsAndSlashes(const QString& path)
{
    const auto isStripped = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('/'); };
    qsizetype begin = 0;
    qsizetype end = path.size();
    while (begin < end && isStripped(path.at(begin)))
        ++begin;
    while (end > begin && isStripped(path.at(end - 1)))
        --end;
    return path.mid(begin, end - begin);
}

} // namespace

const InstallerPackageInspector& InstallerPackageInspector::shared()
{
    static const InstallerPackageInspector inspector;
    return inspector;
}

InstallerPackageInspector::InstallerPackageInspector(platform::HostPaths hostPaths)
    : InstallerPackageInspector(directTexts(), std::move(hostPaths))
{
}

InstallerPackageInspector::InstallerPackageInspector(const platform::PackageToolTexts& texts,
                                                     platform::HostPaths hostPaths,
                                                     platform::PackageToolTexts::PayloadBounds bounds)
    : m_texts(texts), m_hostPaths(std::move(hostPaths)), m_bounds(bounds)
{
}

PackageInspectionReport InstallerPackageInspector::inspectPackage(const QUrl& url) const
{
    const QString logicalPath = url.isLocalFile() ? url.toLocalFile() : QString();
    PackageInspectionReport report;
    report.packageURL = url;
    report.packageName = QFileInfo(logicalPath).fileName();
    const QString hostPath = m_hostPaths.map(logicalPath);
    if (logicalPath.isEmpty() || !platform::PathProbe::exists(hostPath)) {
        report.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonInstallerMissing)};
        return report;
    }

    const SignatureVerdict signature = verifyPackageSignature(m_texts.signatureText(hostPath));
    QList<GuardSentence> reasons;
    if (!signature.isSigned)
        reasons.append(GuardSentence::of(GuardPhraseKind::reasonInstallerUnsigned));
    else if (!signature.isTrusted)
        // A certificate's own name stays as printed; only the word for none is the kit's.
        reasons.append(GuardSentence::withValues(
            GuardPhraseKind::reasonInstallerUntrustedCertificate,
            {signature.authority ? GuardSentence::plain(*signature.authority)
                                 : GuardSentence::of(GuardPhraseKind::installerUnknownAuthority)}));

    const platform::PackageToolTexts::PayloadListing listing = m_texts.payloadListing(hostPath);
    QStringList paths = readPayloadPaths(listing.text);
    auto stoppedAt = listing.stoppedAt;
    // A listing from a tool is bounded here; one read directly has stopped on its own.
    if (paths.size() > kMaxPayloadEntries) {
        paths.resize(kMaxPayloadEntries);
        stoppedAt = platform::PackageToolTexts::PayloadLimit::entries;
    }
    report.incompleteReason = incompleteReasonFor(stoppedAt, m_bounds);
    for (const QString& path : paths) {
        if (isSensitivePayloadPath(path))
            reasons.append(GuardSentence::of(GuardPhraseKind::reasonInstallerSensitivePath, {path}));
    }

    const QList<GuardSentence> headerReasons = scanPackageHeadersForDangerousCommands(hostPath);
    reasons.append(headerReasons);

    const bool headerIsCritical =
        std::any_of(headerReasons.begin(), headerReasons.end(), [](const GuardSentence& reason) {
            const QString r = reason.polish();
            return r.contains(QLatin1String("curl")) || r.contains(QLatin1String("spctl"));
        });
    const bool installsDaemons = std::any_of(paths.begin(), paths.end(), [](const QString& p) {
        return p.toLower().contains(QLatin1String("launchdaemons"));
    });
    if (headerIsCritical)
        report.severity = ThreatSeverity::critical;
    else if (installsDaemons)
        report.severity = ThreatSeverity::high;
    else if (signature.isSigned)
        report.severity = ThreatSeverity::info;
    else
        report.severity = ThreatSeverity::medium;

    report.isSigned = signature.isSigned;
    report.signatureAuthority = signature.authority;
    report.isTrusted = signature.isTrusted;
    report.installedPaths = paths;
    report.isSuspicious = !reasons.isEmpty();
    report.suspiciousReasons = reasons;
    return report;
}

std::optional<GuardSentence>
InstallerPackageInspector::incompleteReasonFor(platform::PackageToolTexts::PayloadLimit limit,
                                               const platform::PackageToolTexts::PayloadBounds& bounds)
{
    using Limit = platform::PackageToolTexts::PayloadLimit;
    switch (limit) {
    case Limit::none:
        return std::nullopt;
    case Limit::entries:
        return GuardSentence::of(GuardPhraseKind::installerPartlyCheckedEntries,
                                 {QString::number(bounds.maxEntries)});
    case Limit::decompressedBytes:
        return GuardSentence::of(GuardPhraseKind::installerPartlyCheckedBytes,
                                 {QString::number(bounds.maxDecompressedBytes)});
    case Limit::time:
        return GuardSentence::of(GuardPhraseKind::installerPartlyCheckedTime,
                                 {QString::number(bounds.maxTime.count())});
    }
    return std::nullopt;
}

InstallerPackageInspector::SignatureVerdict
InstallerPackageInspector::verifyPackageSignature(const QString& signatureText)
{
    if (signatureText.contains(QLatin1String("Status: no signature")))
        return {};
    SignatureVerdict verdict;
    verdict.isSigned = signatureText.contains(QLatin1String("Status: signed"));
    verdict.isTrusted =
        verdict.isSigned && (signatureText.contains(QLatin1String("Developer ID Installer:")) ||
                             signatureText.contains(QLatin1String("Software Update")) ||
                             signatureText.contains(QLatin1String("Apple Software")));
    const QStringList lines = signatureText.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString trimmed = platform::SpacesAndTabs::trimmed(line);
        if (trimmed.startsWith(QLatin1String("1. ")) ||
            trimmed.startsWith(QLatin1String("Developer ID Installer:"))) {
            verdict.authority = QString(trimmed).remove(QStringLiteral("1. "));
            break;
        }
    }
    return verdict;
}

QStringList InstallerPackageInspector::readPayloadPaths(const QString& payloadText)
{
    QStringList paths;
    if (payloadText.isEmpty())
        return paths;
    const QStringList lines = payloadText.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        QString trimmed = platform::SpacesAndTabs::trimmed(line);
        if (!trimmed.isEmpty())
            paths.append(std::move(trimmed));
    }
    return paths;
}

bool InstallerPackageInspector::isSensitivePayloadPath(const QString& path)
{
    const QString stripped = stripDotsAndSlashes(path.toLower());
    for (const QString& target : sensitiveTargetPaths()) {
        if (stripped.startsWith(target) || stripped.contains(QLatin1Char('/') + target))
            return true;
    }
    return false;
}

QList<GuardSentence> InstallerPackageInspector::dangerousCommandReasons(const QByteArray& header)
{
    const QString text =
        (header.isValidUtf8() ? QString::fromUtf8(header) : QString::fromLatin1(header)).toLower();
    QList<GuardSentence> reasons;
    for (const QString& pattern : dangerousScriptPatterns()) {
        if (text.contains(pattern))
            reasons.append(GuardSentence::of(GuardPhraseKind::reasonInstallerHeaderCommand, {pattern}));
    }
    return reasons;
}

QList<GuardSentence>
InstallerPackageInspector::scanPackageHeadersForDangerousCommands(const QString& hostPath) const
{
    try {
        platform::RegularFile file = platform::RegularFile::open(hostPath);
        return dangerousCommandReasons(file.readUpTo(kHeaderScanBytes));
    } catch (const platform::FileSystemError&) {
        return {};
    }
}

} // namespace zelvix
