/*
 * Detects many files in one folder that changed their names within a short time and now look
 * encrypted. auditRenameBursts walks each top folder, groups files with unknown extensions by
 * their own folder and slides a time window over the change times. A window with enough files goes
 * to confirmRenameBurst, which reads the start of each file and keeps only those with high entropy
 * and no known format signature. The cheap time test thus decides which contents are read at all.
 * A folder yields at most one item per walk.
 */
#include "RansomwareSentinel.h"

#include "AuditorSupport.h"
#include "GuardPhrase.h"
#include "PackageFolders.h"
#include "RegularFile.h"
#include "RenameBurstDetector.h"
#include "UserFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include <sys/stat.h>

namespace zelvix {

namespace {

// Links are not followed and the access time is left alone. Any failure to open or read gives an
// absent value, so one bad file only drops out of the count.
std::optional<QByteArray> startOf(const QString& hostPath)
{
    platform::RegularFile::Options options;
    options.noFollow = true;
    options.keepAccessTime = true;
    try {
        return platform::RegularFile::open(hostPath, options).readUpTo(RansomwareSentinel::sampleBytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// When the entry's name or place last changed, in seconds; none when it cannot be read.
std::optional<double> statusChangeSeconds(const QString& hostPath)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(hostPath).constData(), &info) != 0)
        return std::nullopt;
    // This time also moves when a file is written or its permissions change, so closeness in time
    // alone proves no renaming; the contents are checked afterwards. A double near 1.7e9 still
    // resolves well under a microsecond.
    return double(info.st_ctim.tv_sec) + double(info.st_ctim.tv_nsec) / 1e9;
}

} // namespace

// Expects files of a single folder, since the folder reported is that of the first one. The size
// is the sum over the files counted as encrypted, not over the whole window.
std::optional<RansomwareThreatItem> RansomwareSentinel::confirmRenameBurst(const QStringList& files,
                                                                           double threshold) const
{
    if (files.isEmpty())
        return std::nullopt;
    int encrypted = 0;
    double entropySum = 0;
    qint64 bytes = 0;
    for (const QString& file : files) {
        const auto sample = startOf(m_paths.map(file));
        if (!sample || sample->isEmpty() || hasIntactFormatSignature(*sample))
            continue;
        const double entropy = calculateShannonEntropy(*sample);
        // A value equal to the threshold counts as encrypted.
        if (entropy < threshold)
            continue;
        ++encrypted;
        entropySum += entropy;
        bytes += QFileInfo(m_paths.map(file)).size();
    }
    if (encrypted < RenameBurstDetector::burstSize)
        return std::nullopt;
    const QString folder = QFileInfo(files.first()).path();
    // The mean covers only the counted files: with a threshold of 7.5, entropies of 7.9, 7.8 and
    // 4.0 give 15.7 / 2 = 7.85.
    const double entropy = entropySum / encrypted;
    return RansomwareThreatItem{
        QUuid::createUuid(),
        QUrl::fromLocalFile(folder),
        QFileInfo(folder).fileName(),
        RansomwareIndicatorType::renameBurst,
        entropy,
        bytes,
        ThreatSeverity::critical,
        GuardSentence::of(GuardPhraseKind::reasonRenameBurst,
                           {QString::number(int(RenameBurstDetector::windowSeconds)),
                            QString::number(encrypted), QString::number(entropy, 'f', 2)}),
    };
}

QList<RansomwareThreatItem>
RansomwareSentinel::auditRenameBursts(const std::optional<QStringList>& directories, double threshold) const
{
    QList<RansomwareThreatItem> items;
    const QStringList folders = directories.value_or(defaultTargetDirectories());
    platform::WalkOptions options;
    options.skipHidden = true;
    for (const QString& top : folders) {
        // Files with an unknown extension by folder, with when their names changed.
        QHash<QString, std::vector<std::pair<double, QString>>> renamed;
        // The hash has no fixed order, so this list remembers the folders as first met and keeps
        // the results in walk order.
        QStringList order;
        int walked = 0;
        AuditorSupport::walkLogical(
            m_paths, top, options, [&](const platform::FileEntry& entry, const QString& path) {
                // Counts entries of every kind, folders included, and starts again for each top
                // folder.
                if (++walked > walkLimitPerFolder)
                    return platform::WalkStep::stop;
                if (entry.isDirectory())
                    return platform::PackageFolders::isPackageName(entry.name)
                               ? platform::WalkStep::skipChildren
                               : platform::WalkStep::proceed;
                if (!entry.isRegularFile() || !RenameBurstDetector::hasUnknownExtension(entry.name))
                    return platform::WalkStep::proceed;
                if (const auto changed = statusChangeSeconds(m_paths.map(path))) {
                    const QString folder = QFileInfo(path).path();
                    if (!renamed.contains(folder))
                        order.append(folder);
                    renamed[folder].emplace_back(*changed, path);
                }
                return platform::WalkStep::proceed;
            });
        for (const QString& folder : std::as_const(order)) {
            auto& files = renamed[folder];
            if (int(files.size()) < RenameBurstDetector::burstSize)
                continue;
            // Pairs sort by time and then by path, so equal times still give a fixed order. The
            // window below relies on ascending times.
            std::sort(files.begin(), files.end());
            // The first window of the window's length that holds enough encrypted files.
            for (std::size_t first = 0, last = 0; first < files.size(); ++first) {
                while (last < files.size() &&
                       files[last].first - files[first].first <= RenameBurstDetector::windowSeconds)
                    ++last;
                if (int(last - first) < RenameBurstDetector::burstSize)
                    continue;
                QStringList window;
                for (std::size_t i = first; i < last; ++i)
                    window.append(files[i].second);
                if (const auto item = confirmRenameBurst(window, threshold)) {
                    items.append(*item);
                    break;
                }
                // With first = 0 and last = 3, first becomes 2 here and the loop's increment makes
                // it 3. Last is at least first + 1, so the step never goes backwards.
                first = last - 1; // these files were read once; the next window starts after them
            }
        }
    }
    return items;
}

} // namespace zelvix
