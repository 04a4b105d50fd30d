#pragma once

#include "GuardSentence.h"
#include "ThreatSeverity.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <array>

namespace zelvix {

/// Which sign of ransomware an item shows; the raw value is the Polish label.
enum class RansomwareIndicatorType : unsigned char {
    knownExtension,
    ransomNote,
    highEntropyAnomaly,
    /// No rule makes it; kept for the finding builder and the hub.
    backupTampering,
    /// Many files of one folder renamed within seconds to an unknown extension, their contents
    /// encrypted; the item names the folder.
    renameBurst,
};

namespace RansomwareIndicatorTypes {
inline constexpr std::array<RansomwareIndicatorType, 5> allCases = {
    RansomwareIndicatorType::knownExtension, RansomwareIndicatorType::ransomNote,
    RansomwareIndicatorType::highEntropyAnomaly, RansomwareIndicatorType::backupTampering,
    RansomwareIndicatorType::renameBurst};
QString rawValue(RansomwareIndicatorType type);
/// The case's name ("knownExtension").
QString caseName(RansomwareIndicatorType type);
} // namespace RansomwareIndicatorTypes

/// One sign found in the user's folders.
struct RansomwareThreatItem
{
    QUuid id;
    QUrl url;
    /// In its own letter case.
    QString fileName;
    RansomwareIndicatorType indicatorType = RansomwareIndicatorType::knownExtension;
    /// Bits per byte of the sample; 0 for a note and for a file that could not be read.
    double entropy = 0.0;
    qint64 fileSize = 0;
    ThreatSeverity severity = ThreatSeverity::info;
    /// Why it is a sign, a sentence of the kit's.
    GuardSentence details;
};

/// What one look through the folders found.
struct RansomwareAuditResult
{
    QList<RansomwareThreatItem> threats;
    int scannedFilesCount = 0;
    int highEntropyFilesCount = 0;

    bool isRansomwareDetected() const { return !threats.isEmpty(); }
};

} // namespace zelvix
