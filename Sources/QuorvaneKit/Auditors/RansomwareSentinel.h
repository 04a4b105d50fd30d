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
    static constexpr int entriesPerFolder = 300;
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
