#include "LargeFileFinder.h"

#include "FilePackages.h"
#include "ParallelTreeWalker.h"
#include "SafetyGuard.h"
#include "ScanRoots.h"
#include "TrashService.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace zelvix {
namespace {

struct Found
{
    LargeFile file;
    int root = 0;
};

/// A folder by its device and inode.
struct FolderIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

/// Walks `root` and adds its files of at least `minSizeBytes` to `found`; calls `counted`
/// with the running count after each entry. A folder among `otherRoots` is not entered: it is
/// walked as a root of its own. False when the folder cannot be listed.
template <typename Counted>
bool collect(const QString& root, int rootIndex, std::int64_t minSizeBytes, std::vector<Found>& found,
             std::mutex& foundMutex, Counted counted, const std::vector<FolderIdentity>& otherRoots = {})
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
        if (entry.isDirectory() && !otherRoots.empty() &&
            std::find(otherRoots.begin(), otherRoots.end(), FolderIdentity{entry.device, entry.inode}) !=
                otherRoots.end())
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
        // The folders are walked side by side, their threads shared: one after another, each
        // walk's last folders left most threads idle, and a cold disk waited for each folder
        // in turn. A folder that is one of the others (Downloads inside Documents) is walked
        // once, as itself; one inside an earlier folder is not a root at all (`distinct`).
        std::vector<std::optional<FolderIdentity>> identities(roots.size());
        for (std::size_t i = 0; i < roots.size(); ++i) {
            struct stat st
            {
            };
            if (roots[i] && ::stat(QFile::encodeName(*roots[i]).constData(), &st) == 0)
                identities[i] = FolderIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
        }
        // Sixths in order, whichever folder ends first; a missing one is done at once.
        std::size_t done = 0;
        const auto finished = [&] {
            std::lock_guard lock(progressMutex);
            ++done;
            report(double(done) / double(roots.size()));
        };
        std::vector<std::size_t> present;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (roots[i])
                present.push_back(i);
            else
                finished();
        }
        const auto walkRoot = [&](std::size_t i) {
            std::vector<FolderIdentity> others;
            for (std::size_t k = 0; k < identities.size(); ++k) {
                if (k != i && identities[k])
                    others.push_back(*identities[k]);
            }
            collect(*roots[i], int(i), minSizeBytes, found, foundMutex, [](std::int64_t) {}, others);
            finished();
        };
        std::vector<std::thread> walkers;
        for (std::size_t k = 1; k < present.size(); ++k)
            walkers.emplace_back(walkRoot, present[k]);
        if (!present.empty())
            walkRoot(present.front());
        for (std::thread& walker : walkers)
            walker.join();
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
