#include "USBMountSentry.h"

#include "GuardMarkers.h"
#include "GuardPhrase.h"
#include "PackageFolders.h"

#include <QFile>

#include <unistd.h>

namespace zelvix {

namespace {

const QStringList kExecutableExtensions = {
    QStringLiteral("app"),  QStringLiteral("command"), QStringLiteral("sh"),   QStringLiteral("bin"),
    QStringLiteral("tool"), QStringLiteral("py"),      QStringLiteral("scpt"), QStringLiteral("js")};
const QStringList kDocumentExtensions = {
    QStringLiteral("pdf"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
    QStringLiteral("png"), QStringLiteral("docx"), QStringLiteral("xlsx"),
    QStringLiteral("txt"), QStringLiteral("mp4"),  QStringLiteral("zip")};
const QStringList kAutorunNames = {QStringLiteral("autorun.inf"), QStringLiteral(".autorun"),
                                   QStringLiteral("autorun.sh"), QStringLiteral("autorun.command")};

/// The executable test of the file manager: links followed, and a folder that may be
/// searched passes too.
bool isExecutable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), X_OK) == 0;
}

} // namespace

namespace USBThreatTypes {

QString rawValue(USBThreatType type)
{
    switch (type) {
    case USBThreatType::autorunScript:
        return QStringLiteral("Skrypt autostartu USB (Autorun)");
    case USBThreatType::hiddenExecutable:
        return QStringLiteral("Ukryty plik wykonywalny w katalogu głównym nośnika");
    case USBThreatType::doubleExtensionSpoof:
        return QStringLiteral("Zakamuflowane rozszerzenie (Podwójne rozszerzenie / Spoofing)");
    case USBThreatType::unsignedMachOBinary:
        break;
    }
    return QStringLiteral("Niepodpisana aplikacja lub binarka Mach-O na pendrive");
}

std::optional<USBThreatType> fromRawValue(const QString& raw)
{
    for (USBThreatType type : allCases) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

QString caseName(USBThreatType type)
{
    switch (type) {
    case USBThreatType::autorunScript:
        return QStringLiteral("autorunScript");
    case USBThreatType::hiddenExecutable:
        return QStringLiteral("hiddenExecutable");
    case USBThreatType::doubleExtensionSpoof:
        return QStringLiteral("doubleExtensionSpoof");
    case USBThreatType::unsignedMachOBinary:
        break;
    }
    return QStringLiteral("unsignedMachOBinary");
}

} // namespace USBThreatTypes

USBMountSentry& USBMountSentry::shared()
{
    static auto* sentry = new USBMountSentry;
    return *sentry;
}

USBMountSentry::USBMountSentry()
    : USBMountSentry(platform::MountedVolumeSource::system(), AuditorSupport::sharedValidator())
{
}

USBMountSentry::USBMountSentry(const platform::MountedVolumeSource& volumes, SignatureLookup signatures)
    : m_volumes(volumes), m_signatures(std::move(signatures))
{
}

QList<platform::MountedVolume> USBMountSentry::findExternalVolumes() const
{
    QList<platform::MountedVolume> external;
    const auto volumes = m_volumes.mountedVolumes();
    if (!volumes)
        return external;
    for (const platform::MountedVolume& volume : *volumes) {
        if (volume.isRootFileSystem)
            continue;
        const bool removable = volume.isRemovable.value_or(false);
        const bool knownNotInternal = volume.isInternal == false;
        if (removable || knownNotInternal || volume.mountPoint.startsWith(QLatin1String("/Volumes/")))
            external.append(volume);
    }
    return external;
}

QList<USBVolumeScanResult> USBMountSentry::scanAllExternalVolumes() const
{
    QList<USBVolumeScanResult> results;
    for (const platform::MountedVolume& volume : findExternalVolumes())
        results.append(scanVolume(volume));
    return results;
}

USBVolumeScanResult USBMountSentry::scanVolume(const platform::MountedVolume& volume) const
{
    USBVolumeScanResult result;
    result.id = QUuid::createUuid();
    result.volumeURL = QUrl::fromLocalFile(volume.mountPoint);
    result.volumeName = volume.localizedName.value_or(volume.mountPoint.section(QLatin1Char('/'), -1));
    if (result.volumeName.isEmpty())
        result.volumeName = volume.mountPoint;
    result.isRemovable = volume.isRemovable.value_or(false);
    result.isDMG = volume.mountPoint.toLower().contains(QLatin1String("dmg")) ||
                   result.volumeName.toLower().contains(QLatin1String("installer"));

    int counter = 0;
    platform::FileTreeWalker::walk(
        volume.mountPoint, {}, [&](const platform::FileEntry& entry, const platform::DirectoryHandle&) {
            if (counter == itemLimit) {
                counter = itemLimit + 1;
                return platform::WalkStep::stop;
            }
            if (auto threat = judge(entry, entry.path)) {
                threat->volumeURL = result.volumeURL;
                result.threats.append(*threat);
            }
            ++counter;
            // A package is examined as one item; what it holds is not.
            if (entry.isDirectory() && platform::PackageFolders::isPackageName(entry.name))
                return platform::WalkStep::skipChildren;
            return platform::WalkStep::proceed;
        });
    result.scannedFilesCount = counter;
    return result;
}

std::optional<USBThreatItem> USBMountSentry::judge(const platform::FileEntry& entry,
                                                   const QString& path) const
{
    const QString& name = entry.name;
    const QString lowerName = name.toLower();
    const QString extension = platform::PackageFolders::pathExtension(name).toLower();
    const auto threat = [&](USBThreatType type, ThreatSeverity severity, const GuardSentence& description) {
        return USBThreatItem{QUuid::createUuid(), QUrl(), QUrl::fromLocalFile(path), name, type, severity,
                             description};
    };

    if (kAutorunNames.contains(lowerName)) {
        return threat(USBThreatType::autorunScript, ThreatSeverity::critical,
                      GuardSentence::of(GuardPhraseKind::reasonVolumeAutorun));
    }
    if (name.startsWith(QLatin1Char('.')) && !name.startsWith(QLatin1String("._")) &&
        name != QLatin1String(".Trashes") && name != QLatin1String(".fseventsd") &&
        (kExecutableExtensions.contains(extension) || isExecutable(path))) {
        return threat(USBThreatType::hiddenExecutable, ThreatSeverity::high,
                      GuardSentence::of(GuardPhraseKind::reasonVolumeHiddenExecutable, {name}));
    }
    const QStringList pieces = name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.size() >= 3 && kExecutableExtensions.contains(pieces.last().toLower()) &&
        kDocumentExtensions.contains(pieces[pieces.size() - 2].toLower())) {
        return threat(USBThreatType::doubleExtensionSpoof, ThreatSeverity::critical,
                      GuardSentence::of(GuardPhraseKind::reasonVolumeDisguisedExecutable,
                                         {name, pieces[pieces.size() - 2].toLower()}));
    }
    if (extension == QLatin1String("app")) {
        const CodeSignStatus status = m_signatures(path).status;
        if (status == CodeSignStatus::unsigned_ || status == CodeSignStatus::invalidSignature) {
            return threat(USBThreatType::unsignedMachOBinary, ThreatSeverity::high,
                          GuardSentence::of(GuardPhraseKind::reasonVolumeUnsignedApp,
                                             {CodeSignStatuses::displayName(status)}));
        }
    }
    return std::nullopt;
}

QList<GuardFinding> USBMountSentry::findingsFromUSBResults(const QList<USBVolumeScanResult>& results) const
{
    QList<GuardFinding> findings;
    for (const USBVolumeScanResult& result : results) {
        for (const USBThreatItem& threat : result.threats) {
            GuardFinding finding = GuardMarkers::newFinding(
                GuardSentence::of(GuardPhraseKind::titleUSBThreat, {result.volumeName, threat.fileName}),
                threat.fileURL, threat.fileURL, FindingCategory::usbRemovableThreat, threat.severity);
            finding.evidence = GuardMarkers::evidence(
                QStringLiteral("usb_") + GuardMarkers::markerHash(threat.fileName),
                CodeSigningReport::unsignedDefault(),
                QStringLiteral("USB_REMOVABLE_THREAT_") + USBThreatTypes::caseName(threat.threatType),
                QStringLiteral("USBMountSentry"),
                {threat.description,
                 GuardSentence::of(GuardPhraseKind::reasonVolumeName, {result.volumeName})},
                GuardMarkers::entrySize(threat.fileURL.toLocalFile()));
            finding.allowlistKey = GuardMarkers::itemAllowlistKey(
                threat.fileURL, USBThreatTypes::caseName(threat.threatType) + QLatin1Char(':') + threat.description.polish());
            findings.append(finding);
        }
    }
    return findings;
}

} // namespace zelvix
