#pragma once

#include "HostPaths.h"
#include "file-tools/SimilarPhotoGroup.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class TrashService;
}

/// Finds series of shots taken within seconds of each other by their time stamps and names
/// alone; no picture is read. The largest shot of a series is its best one, every other is
/// selected for the Trash. Blocking and stateless.
class SimilarPhotosFinder
{
public:
    /// One accepted photo file.
    struct Candidate
    {
        /// For showing and for the names the series go by.
        QString path;
        std::int64_t size = 0;
        SimilarPhotoItem::Date date;
        /// The walked bytes; empty for a candidate made from text alone.
        platform::NativePath nativePath;
    };

    static constexpr double kDefaultThresholdSeconds = 3.0;
    /// Files of this size or less are not photos worth a series.
    static constexpr std::int64_t kLargestIgnoredSize = 20'000;

    explicit SimilarPhotosFinder(platform::HostPaths paths = platform::HostPaths());

    /// The lower-case extensions taken for photos.
    static const QSet<QString>& supportedExtensions();

    /// The pictures, desktop and downloads folders that exist, in that order.
    QStringList defaultFolders() const;

    /// The series below `directories` (the default folders when absent), the largest
    /// reclaimable size first. Each place is walked once; hidden entries and packages are
    /// passed over. Never throws.
    std::vector<SimilarPhotoGroup> scanForSimilarPhotos(const std::optional<QStringList>& directories,
                                                        double timeThresholdSeconds) const;

    /// The series of `candidates`: sorted by date (stable), a shot joins when it is at most
    /// `timeThresholdSeconds` after the previous one, or under 60 s when both are
    /// screenshots; series of one are dropped; the largest reclaimable size first (stable).
    static std::vector<SimilarPhotoGroup> groupSeries(std::vector<Candidate> candidates,
                                                      double timeThresholdSeconds);
    /// One group of a series in time order: the first of the largest is the best shot.
    static SimilarPhotoGroup createGroup(const std::vector<Candidate>& series);
    /// Whether a file name names a screenshot in one of the desktop's languages.
    static bool isScreenshotName(const QString& name);

    /// What a move to the Trash moved.
    struct Removal
    {
        std::int64_t freedBytes = 0;
        int trashedCount = 0;
    };
    /// Moves every selected shot that is not a best shot to the Trash; one that cannot move
    /// counts nothing. The groups are not changed. Never throws.
    static Removal trashSelectedItems(const std::vector<SimilarPhotoGroup>& groups, platform::TrashService& trash);

private:
    platform::HostPaths m_paths;
};

} // namespace zelvix
