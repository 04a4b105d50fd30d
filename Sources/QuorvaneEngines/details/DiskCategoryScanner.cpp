/*
 * Measures disk use by category on a background thread and caches the latest result with its time.
 * A request passes the running and freshness checks, starts the injected scan, and its completion
 * stores the result and signals the change. The scan itself is static and touches no member, so it
 * can run off the main thread while the object's state stays on it.
 */
#include "details/DiskCategoryScanner.h"

#include "details/ApplicationSpace.h"
#include "shared/BackgroundWork.h"
#include "FolderSize.h"
#include "applife/TCCPermissionsDetector.h"
#include "UserFolders.h"

namespace zelvix {

DiskCategoryScanner::DiskCategoryScanner(Scan scan, Clock now, QObject* parent)
    : QObject(parent), m_scan(std::move(scan)), m_now(std::move(now))
{
}

DiskCategoryScanner& DiskCategoryScanner::shared()
{
    // Lives as long as the process: a late result must always find it.
    static auto* scanner = new DiskCategoryScanner(
        [] {
            return BackgroundWork::run([] {
                return scan(platform::HostPaths(),
                            [] { return TCCPermissionsDetector::checkFullDiskAccess(); });
            });
        },
        [] { return std::chrono::system_clock::now(); });
    return *scanner;
}

void DiskCategoryScanner::startScanIfNeeded(bool forceRescan)
{
    if (m_isScanning)
        return;
    // A result 3599 seconds old is kept, one of exactly 3600 is measured again; a future date
    // gives a negative age, which also passes as fresh.
    if (!forceRescan && m_usage && m_lastScanDate && m_now() - *m_lastScanDate < cacheLifetime)
        return;
    // Set before the signal and the scan, so a slot that asks again at once is turned away by the
    // check above.
    m_isScanning = true;
    emit isScanningChanged();
    BackgroundWork::whenDone(m_scan(), this, [this](QFuture<DiskCategoryUsage> finished) {
        // A scan cannot fail; a broken one still ends the scanning state.
        DiskCategoryUsage result;
        try {
            if (finished.resultCount() > 0)
                result = finished.result();
        } catch (...) {
        }
        // Result and date are stored before the scanning state ends, so a listener to
        // isScanningChanged already finds the new figures.
        m_usage = result;
        m_lastScanDate = m_now();
        emit usageChanged();
        m_isScanning = false;
        emit isScanningChanged();
    });
}

DiskCategoryUsage DiskCategoryScanner::scan(const platform::HostPaths& paths,
                                            const std::function<bool()>& hasFullDiskAccess)
{
    DiskCategoryUsage usage;
    usage.apps = ApplicationSpace::measure(paths, ApplicationSpace::entryFolders(paths));
    // Applications are measured before this check, so they are reported even without access, while
    // the four folders keep their default 0.
    if (!hasFullDiskAccess())
        return usage;
    const platform::UserFolders folders(paths);
    const auto path = [&](platform::UserFolder folder) { return platform::NativePath::fromText(folders.path(folder)); };
    // The four folders in one walk.
    const auto figures = platform::FolderSize::measureEach(
        {path(platform::UserFolder::documents), path(platform::UserFolder::movies),
         path(platform::UserFolder::pictures), path(platform::UserFolder::music)},
        sizeOptions());
    // The indexes follow the order of the paths passed above; change both together or categories
    // swap figures.
    usage.documents = figures[0].bytes;
    usage.movies = figures[1].bytes;
    usage.photos = figures[2].bytes;
    usage.audio = figures[3].bytes;
    return usage;
}

std::int64_t DiskCategoryScanner::directorySize(const QString& folder)
{
    return platform::FolderSize::measure(folder, sizeOptions()).bytes;
}

platform::FolderSizeOptions DiskCategoryScanner::sizeOptions()
{
    // What the files take on disk, as the volume's own figures count it.
    platform::FolderSizeOptions options;
    options.bytes = platform::FolderSizeOptions::Bytes::allocated;
    options.includeHidden = false;
    return options;
}

} // namespace zelvix
