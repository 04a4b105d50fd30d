#include "LargeFileFinder.h"

#include "FilePackages.h"
#include "ParallelTreeWalker.h"
#include "SafetyGuard.h"
#include "ScanRoots.h"
#include "TrashService.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace zelvix {
namespace {

struct Found
{
    LargeFile file;
    int root = 0;
};

/// Walks `root` and adds its files of at least `minSizeBytes` to `found`; calls `counted`
/// with the running count after each entry. False when the folder cannot be listed.
template <typename Counted>
bool collect(const QString& root, int rootIndex, std::int64_t minSizeBytes, std::vector<Found>& found,
             std::mutex& foundMutex, Counted counted)
{
    platform::WalkOptions options;
    options.skipHidden = true;
    // A folder mounted inside (a bind mount of another folder) would list its files a
    // second time, under a path whose removal takes the only copy.
    options.stopAtMountPoints = true;
    std::atomic<std::int64_t> walked{0};
    return platform::ParallelTreeWalker::walk(root, options, [&](const platform::FileEntry& entry, const auto&) {
        counted(++walked);
        if (FilePackages::isPackage(entry))
            return platform::WalkStep::skipChildren;
        if (entry.isRegularFile() && entry.sizeBytes >= minSizeBytes) {
            LargeFile file{entry.nativePath.identifier(), entry.sizeBytes, entry.modified, entry.accessed,
                           FileCategories::from(entry.name), entry.nativePath};
            std::lock_guard lock(foundMutex);
            found.push_back({std::move(file), rootIndex});
        }
        return platform::WalkStep::proceed;
    });
}

} // namespace

LargeFileFinder::LargeFileFinder(platform::HostPaths paths) : m_paths(std::move(paths)) {}

std::optional<double> LargeFileFinder::customFolderProgress(std::int64_t walkedItems)
{
    if (walkedItems <= 0 || walkedItems % 100 != 0)
        return std::nullopt;
    return std::min(double(walkedItems) / 5000.0, 0.95);
}

std::vector<LargeFile> LargeFileFinder::scan(std::int64_t minSizeBytes, const std::optional<QString>& customFolder,
                                             const Progress& progress) const
{
    std::vector<Found> found;
    std::mutex foundMutex;
    std::mutex progressMutex;
    const auto report = [&](double fraction) {
        if (progress)
            progress(fraction);
    };

    if (customFolder) {
        const auto roots = ScanRoots::distinct({*customFolder}, QString());
        std::int64_t reported = 0;
        const bool walked = roots.front() && collect(*roots.front(), 0, minSizeBytes, found, foundMutex,
                                                     [&](std::int64_t count) {
                                                         const auto fraction = customFolderProgress(count);
                                                         if (!fraction)
                                                             return;
                                                         std::lock_guard lock(progressMutex);
                                                         if (count > reported) {
                                                             reported = count;
                                                             report(*fraction);
                                                         }
                                                     });
        report(1.0);
        if (!walked)
            return {};
    } else {
        const auto roots = ScanRoots::distinct(ScanRoots::homeFolders(m_paths), m_paths.homeDirectory());
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (roots[i])
                collect(*roots[i], int(i), minSizeBytes, found, foundMutex, [](std::int64_t) {});
            report(double(i + 1) / double(roots.size()));
        }
    }

    // The walk visits in no fixed order: equal sizes go by folder, then by path, so a scan
    // of an unchanged tree always lists the same files.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.file.sizeBytes != b.file.sizeBytes)
            return a.file.sizeBytes > b.file.sizeBytes;
        if (a.root != b.root)
            return a.root < b.root;
        return a.file.location() < b.file.location();
    });
    std::vector<LargeFile> out;
    out.reserve(std::min(found.size(), kMaxResults));
    for (std::size_t i = 0; i < found.size() && i < kMaxResults; ++i)
        out.push_back(std::move(found[i].file));
    return out;
}

LargeFileFinder::Removal LargeFileFinder::trash(const std::vector<LargeFile>& files, platform::TrashService& trash)
{
    Removal removal;
    // Two listed links of one file count it once.
    platform::CountedInodes counted;
    for (const LargeFile& file : files) {
        if (!SafetyGuard::shared().admits(file.location()))
            continue;
        // By the walked bytes: the text of an odd name would move its sibling instead.
        const platform::RemovalResult moved = trash.moveFile(file.location(), file.sizeBytes, counted);
        if (moved.removed) {
            removal.freedBytes += moved.removedBytes;
            removal.trashedIDs.insert(file.id);
        }
    }
    return removal;
}

} // namespace zelvix
