#include "LargeFileFinder.h"

#include "maintenance/FilePackages.h"
#include "DirectoryHandle.h"
#include "LargeFileWalk.h"
#include "SafetyGuard.h"
#include "duplicates/ScanRoots.h"
#include "TrashService.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <mutex>

#include <sys/stat.h>

namespace zelvix {
namespace {

struct Found
{
    LargeFile file;
    int root = 0;
};

/// The walk's options: files of at least `minSizeBytes`, no package entered.
platform::LargeFileWalk::Options walkOptions(std::int64_t minSizeBytes)
{
    platform::LargeFileWalk::Options options;
    options.minBytes = minSizeBytes;
    options.entersFolder = [](const QString& name) {
        platform::FileEntry folder;
        folder.name = name;
        folder.type = platform::FileType::directory;
        return !FilePackages::isPackage(folder);
    };
    return options;
}

LargeFile largeFile(const platform::FileEntry& entry)
{
    return LargeFile{entry.nativePath.identifier(), entry.sizeBytes, entry.modified, entry.accessed,
                     FileCategories::from(entry.name), entry.nativePath};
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
        std::atomic<std::int64_t> walked{0};
        bool opened = false;
        if (roots.front()) {
            const platform::DirectoryHandle folder = platform::DirectoryHandle::open(*roots.front());
            opened = folder.isOpen();
        }
        if (opened) {
            platform::LargeFileWalk::walk(
                {platform::NativePath::fromText(*roots.front())}, walkOptions(minSizeBytes),
                [&](std::size_t, const platform::FileEntry& entry) {
                    std::lock_guard lock(foundMutex);
                    found.push_back({largeFile(entry), 0});
                },
                {},
                [&](std::size_t) {
                    const std::int64_t count = ++walked;
                    const auto fraction = customFolderProgress(count);
                    if (!fraction)
                        return;
                    std::lock_guard lock(progressMutex);
                    if (count > reported) {
                        reported = count;
                        report(*fraction);
                    }
                });
        }
        report(1.0);
        if (!opened)
            return {};
    } else {
        const auto roots = ScanRoots::distinct(ScanRoots::homeFolders(m_paths), m_paths.homeDirectory());
        // The folders are walked side by side, their threads shared: one after another, each
        // walk's last folders left most threads idle, and a cold disk waited for each folder
        // in turn. A folder that is one of the others (Downloads inside Documents) is walked
        // once, as itself; one inside an earlier folder is not a root at all (`distinct`).
        platform::LargeFileWalk::Options options = walkOptions(minSizeBytes);
        std::vector<platform::NativePath> present;
        std::vector<std::size_t> indexOf;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            struct stat st
            {
            };
            if (!roots[i] || ::stat(QFile::encodeName(*roots[i]).constData(), &st) != 0)
                continue;
            options.roots.emplace_back(std::uint64_t(st.st_dev), std::uint64_t(st.st_ino));
            present.push_back(platform::NativePath::fromText(*roots[i]));
            indexOf.push_back(i);
        }
        // Sixths in order, whichever folder ends first; a missing one is done at once.
        std::size_t done = 0;
        const auto finished = [&] {
            std::lock_guard lock(progressMutex);
            ++done;
            report(double(done) / double(roots.size()));
        };
        for (std::size_t i = present.size(); i < roots.size(); ++i)
            finished();
        platform::LargeFileWalk::walk(
            present, options,
            [&](std::size_t root, const platform::FileEntry& entry) {
                std::lock_guard lock(foundMutex);
                found.push_back({largeFile(entry), int(indexOf[root])});
            },
            [&](std::size_t) { finished(); });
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
