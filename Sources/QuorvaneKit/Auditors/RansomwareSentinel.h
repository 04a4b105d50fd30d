#pragma once

#include "GuardFinding.h"
#include "HostPaths.h"
#include "RansomwareThreatItem.h"

#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// Looks through the user's document folders for ransom notes, files with the extensions of
/// ransomware families and documents whose start reads as encrypted. Reads only regular
/// files, never follows a link and never waits on a pipe; changes nothing. No state; any
/// thread; blocks while it walks and reads.
class RansomwareSentinel
{
public:
    /// The most documents per folder whose start is read, spread over the folder.
    static constexpr int entriesPerFolder = 300;
    /// The most entries per folder whose names are looked at.
    static constexpr int walkLimitPerFolder = 50000;
    static constexpr qint64 smallestSampledSize = 1024;
    static constexpr qint64 sampleBytes = 65536;
    static constexpr double entropyThreshold = 7.88;

    static const QSet<QString>& knownRansomwareExtensions();
    static const QSet<QString>& knownRansomNoteNames();

    static RansomwareSentinel& shared();

    RansomwareSentinel();
    explicit RansomwareSentinel(platform::HostPaths paths);

    /// The given folders (logical paths), or Documents, Desktop, Pictures and Downloads.
    RansomwareAuditResult
    auditRansomwareThreats(const std::optional<QStringList>& directories = std::nullopt) const;
    /// The rename-burst sign over files already found in the folders: in any one folder at
    /// least `RenameBurstDetector::burstSize` files with an unknown extension whose names
    /// changed within its window (their status-change times), of which that many read as
    /// encrypted (entropy at or above `threshold`). One item per such folder.
    QList<RansomwareThreatItem> auditRenameBursts(const std::optional<QStringList>& directories,
                                                  double threshold) const;
    /// The item for files just renamed in a burst (logical paths of one folder) when at least
    /// `RenameBurstDetector::burstSize` of them read as encrypted; none otherwise.
    std::optional<RansomwareThreatItem> confirmRenameBurst(const QStringList& files, double threshold) const;

    /// One finding per item, in order.
    static QList<GuardFinding> findingsFromRansomwareThreats(const QList<RansomwareThreatItem>& threats);

    /// Bits per byte, 0 to 8.
    static double calculateShannonEntropy(QByteArrayView data);
    /// The entropy of the first `sampleLimitBytes` of the regular file at a logical path (no
    /// link followed, no pipe waited on); 0 when it cannot be opened.
    double sampleEntropy(const QString& path, qint64 sampleLimitBytes) const;

    /// Whether the bytes begin with the intact signature of a compressed document format
    /// (ZIP, PDF, SQLite, OLE): such a file measures near 8 bits per byte by nature, and
    /// encryption would have destroyed its signature.
    static bool hasIntactFormatSignature(QByteArrayView sample);

private:
    QStringList defaultTargetDirectories() const;

    platform::HostPaths m_paths;
};

} // namespace zelvix
