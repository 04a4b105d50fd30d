#pragma once

#include "GuardSentence.h"

#include "ThreatSeverity.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <array>
#include <optional>

namespace zelvix {

/// Which danger on an external volume; the raw value is the Polish label.
enum class USBThreatType : unsigned char {
    autorunScript,
    hiddenExecutable,
    doubleExtensionSpoof,
    unsignedMachOBinary,
};

namespace USBThreatTypes {
inline constexpr std::array<USBThreatType, 4> allCases = {
    USBThreatType::autorunScript, USBThreatType::hiddenExecutable, USBThreatType::doubleExtensionSpoof,
    USBThreatType::unsignedMachOBinary};
QString rawValue(USBThreatType type);
std::optional<USBThreatType> fromRawValue(const QString& raw);
/// The case's name ("autorunScript").
QString caseName(USBThreatType type);
} // namespace USBThreatTypes

/// One danger found on a volume.
struct USBThreatItem
{
    QUuid id;
    QUrl volumeURL;
    QUrl fileURL;
    /// In its own letter case.
    QString fileName;
    USBThreatType threatType = USBThreatType::autorunScript;
    ThreatSeverity severity = ThreatSeverity::info;
    /// What makes the file a threat, a sentence of the kit's.
    GuardSentence description;
};

/// What the walk of one external volume found.
struct USBVolumeScanResult
{
    QUuid id;
    QUrl volumeURL;
    QString volumeName;
    bool isRemovable = false;
    /// A mounted disk image or installer, by its path or name.
    bool isDMG = false;
    /// Items examined; 301 when the walk was cut at 300.
    int scannedFilesCount = 0;
    /// In walk order.
    QList<USBThreatItem> threats;
};

} // namespace zelvix
