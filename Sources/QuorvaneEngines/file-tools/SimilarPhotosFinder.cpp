/*
 * Walks photo folders, gathers files by extension and size, and groups them into series by time
 * stamp. `scanForSimilarPhotos` collects the candidates under a lock, puts them in a fixed order
 * and passes them to `groupSeries`, which cuts the timeline into runs and has `createGroup` mark
 * one shot to keep and the others for removal. `trashSelectedItems` later acts on those marks,
 * which may have been changed in between. The finder itself holds only the host paths, so a scan
 * leaves nothing behind for the next one.
 */
#include "file-tools/SimilarPhotosFinder.h"

#include "maintenance/FilePackages.h"
#include "ParallelTreeWalker.h"
#include "duplicates/ScanRoots.h"
#include "texts/Text.h"
#include "TrashService.h"
#include "UserFolders.h"

#include <QUuid>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace zelvix {
namespace {

QString fileName(const QString& path)
{
    // Without a slash `lastIndexOf` gives -1, so the copy starts at 0 and the whole text is
    // returned.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

double secondsBetween(SimilarPhotoItem::Date a, SimilarPhotoItem::Date b)
{
    return std::abs(std::chrono::duration<double>(a - b).count());
}

bool joins(const SimilarPhotosFinder::Candidate& last, const SimilarPhotosFinder::Candidate& next,
           double thresholdSeconds)
{
    // With a threshold of 3 s, a gap of 3 s joins any two shots, 45 s joins only two screenshots,
    // and 60 s joins nothing.
    const double gap = secondsBetween(last.date, next.date);
    if (gap <= thresholdSeconds)
        return true;
    return gap < 60.0 && SimilarPhotosFinder::isScreenshotName(fileName(next.path)) &&
           SimilarPhotosFinder::isScreenshotName(fileName(last.path));
}

} // namespace

SimilarPhotosFinder::SimilarPhotosFinder(platform::HostPaths paths) : m_paths(std::move(paths)) {}

const QSet<QString>& SimilarPhotosFinder::supportedExtensions()
{
    static const QSet<QString> extensions = {
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("heic"),
        QStringLiteral("webp"), QStringLiteral("tiff"), QStringLiteral("gif"),
    };
    return extensions;
}

QStringList SimilarPhotosFinder::defaultFolders() const
{
    using platform::UserFolder;
    const platform::UserFolders folders(m_paths);
    return ScanRoots::present(ScanRoots::distinct(
        {folders.path(UserFolder::pictures), folders.path(UserFolder::desktop), folders.path(UserFolder::downloads)},
        m_paths.homeDirectory()));
}

std::vector<SimilarPhotoGroup> SimilarPhotosFinder::scanForSimilarPhotos(const std::optional<QStringList>& directories,
                                                                         double timeThresholdSeconds) const
{
    // Given folders are walked once each too: a folder listed twice would make every photo
    // its own copy, and the "copy" is the only file.
    const QStringList roots =
        directories ? ScanRoots::present(ScanRoots::distinct(*directories, QString())) : defaultFolders();
    struct Found
    {
        // The index of the root in the list, which lets the sort below put the folders back in
        // their given order.
        Candidate candidate;
        int root = 0;
    };
    std::vector<Found> found;
    std::mutex foundMutex;
    platform::WalkOptions options;
    options.skipHidden = true;
    // A folder mounted inside (a bind mount of another folder) would list its files a
    // second time, under a path whose removal takes the only copy.
    options.stopAtMountPoints = true;
    for (int i = 0; i < roots.size(); ++i) {
        platform::ParallelTreeWalker::walk(roots[i], options, [&](const platform::FileEntry& entry, const auto&) {
            // Tested before the file checks, so pictures inside a package never become candidates.
            if (FilePackages::isPackage(entry))
                return platform::WalkStep::skipChildren;
            // The limit itself is left out: 20,000 bytes is ignored, 20,001 is accepted.
            if (entry.isRegularFile() && entry.sizeBytes > kLargestIgnoredSize &&
                supportedExtensions().contains(FilePackages::pathExtension(entry.name).toLower())) {
                // The walk may call this from several threads at once, and they all append to one
                // vector.
                std::lock_guard lock(foundMutex);
                found.push_back({{entry.path, entry.sizeBytes, entry.modified, entry.nativePath}, i});
            }
            return platform::WalkStep::proceed;
        });
    }
    // The walk's order is not fixed: shots of one instant go by folder, then by path.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.root != b.root ? a.root < b.root : a.candidate.nativePath < b.candidate.nativePath;
    });
    std::vector<Candidate> candidates;
    candidates.reserve(found.size());
    for (Found& f : found)
        candidates.push_back(std::move(f.candidate));
    return groupSeries(std::move(candidates), timeThresholdSeconds);
}

std::vector<SimilarPhotoGroup> SimilarPhotosFinder::groupSeries(std::vector<Candidate> candidates,
                                                                double timeThresholdSeconds)
{
    // Stable, so shots with equal dates keep the order they came in, which for a scan is by folder
    // and path.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.date < b.date; });
    std::vector<SimilarPhotoGroup> groups;
    std::vector<Candidate> series;
    const auto close = [&] {
        // A lone shot has nothing to be compared with and is dropped, but the series is cleared
        // either way.
        if (series.size() >= 2)
            groups.push_back(createGroup(series));
        series.clear();
    };
    for (Candidate& candidate : candidates) {
        // Measured from the previous shot, not the first, so a series can outlast the threshold:
        // shots at 0, 2, 4 and 6 s form one series at 3 s.
        if (!series.empty() && !joins(series.back(), candidate, timeThresholdSeconds))
            close();
        series.push_back(std::move(candidate));
    }
    // The loop closes a series only when a later shot breaks it, so the last one is closed here.
    close();
    std::stable_sort(groups.begin(), groups.end(), [](const SimilarPhotoGroup& a, const SimilarPhotoGroup& b) {
        // At this point the selected shots are all but the best, so the sum is what removing them
        // would free.
        return a.totalWastedBytes() > b.totalWastedBytes();
    });
    return groups;
}

SimilarPhotoGroup SimilarPhotosFinder::createGroup(const std::vector<Candidate>& series)
{
    SimilarPhotoGroup group;
    group.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // `front()` below needs a shot; an empty series gives a group with an id alone.
    if (series.empty())
        return group;
    std::size_t best = 0;
    for (std::size_t i = 1; i < series.size(); ++i) {
        // Strictly larger, so the earliest wins a tie: sizes 5, 9, 9 give index 1.
        if (series[i].size > series[best].size)
            best = i;
    }
    for (std::size_t i = 0; i < series.size(); ++i) {
        const Candidate& shot = series[i];
        const platform::NativePath walked = shot.nativePath.isEmpty() ? platform::NativePath::fromText(shot.path) : shot.nativePath;
        // Filled by position, so the values must follow the order of the fields in
        // `SimilarPhotoItem`.
        group.items.push_back({walked.identifier(), shot.size, shot.date, i == best, i != best, walked});
    }
    const QString first = fileName(series.front().path);
    const std::int64_t count = std::int64_t(series.size());
    // Only the first shot's name decides the title, and the case of its letters counts here.
    if (first.contains(QLatin1String("Zrzut")) || first.contains(QLatin1String("Screenshot")))
        group.title = t("similarPhotosScreenshotSeries"_key, count);
    else
        group.title = t("similarPhotosPhotoSeries"_key, FilePackages::deletingPathExtension(first), count);
    return group;
}

bool SimilarPhotosFinder::isScreenshotName(const QString& name)
{
    // Written in lower case and composed form, because the name is brought to that form before the
    // search.
    static const QStringList fragments = {
        QStringLiteral("zrzut"),         QStringLiteral("screenshot"),          QStringLiteral("bildschirmfoto"),
        QStringLiteral("capture d"),     QStringLiteral("captura de pantalla"), QStringLiteral("snímek"),
        QStringLiteral("snimek"),        QStringLiteral("снимок"),
    };
    // Names often come decomposed ("Snímek" as S-n-i-combining acute...).
    const QString lowered = name.normalized(QString::NormalizationForm_C).toLower();
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const QString& fragment) { return lowered.contains(fragment); });
}

SimilarPhotosFinder::Removal SimilarPhotosFinder::trashSelectedItems(const std::vector<SimilarPhotoGroup>& groups,
                                                                     platform::TrashService& trash)
{
    Removal removal;
    // Two listed links of one photo count it once.
    platform::CountedInodes counted;
    for (const SimilarPhotoGroup& group : groups) {
        for (const SimilarPhotoItem& item : group.items) {
            // The flags are plain data a caller can change, so a best shot stays even if it was
            // selected.
            if (!item.isSelectedForTrash || item.isBestShot)
                continue;
            // By the walked bytes: the text of an odd name would move its sibling instead.
            const platform::RemovalResult moved = trash.moveFile(item.location(), item.sizeBytes, counted);
            if (moved.removed) {
                // Adds the size the move reports, not the listed one, which is how a second link
                // to a photo already counted does not add its bytes again.
                removal.freedBytes += moved.removedBytes;
                ++removal.trashedCount;
            }
        }
    }
    return removal;
}

} // namespace zelvix
