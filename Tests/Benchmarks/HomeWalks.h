#pragma once

// The five walks a user meets over a whole home (folder size, junk scan, storage lens, disk
// categories, large files), each as the application runs it, over one generated home whose
// four parts are renamed into the folders the walk reads (renames keep every inode, so a
// warm tree stays warm and every walk reads the same files as gdu over the whole home).
// Shared by HomeWalkBenchmark (timed in its process, cold) and HomeWalkRun (one walk in a
// process of its own, so its whole peak is read as gdu's is).

#include "BenchMaintenanceEnvironment.h"
#include "details/DiskCategoryScanner.h"
#include "cleanup/DiskScanner.h"
#include "FileTreeWalker.h"
#include "LargeFileFinder.h"
#include "sweepers/StorageLensScanner.h"
#include "linux/FreedesktopTrash.h"
#include "linux/ProcessToolRunner.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace zelvix::bench {

enum class HomeWalk { folderSize, junkScan, storageLens, diskCategories, largeFiles };

inline constexpr std::array<HomeWalk, 5> kHomeWalks = {HomeWalk::folderSize, HomeWalk::junkScan, HomeWalk::storageLens,
                                                       HomeWalk::diskCategories, HomeWalk::largeFiles};

inline const char* homeWalkName(HomeWalk walk)
{
    switch (walk) {
    case HomeWalk::folderSize:
        return "folderSize";
    case HomeWalk::junkScan:
        return "junkScan";
    case HomeWalk::storageLens:
        return "storageLens";
    case HomeWalk::diskCategories:
        return "diskCategories";
    case HomeWalk::largeFiles:
        return "largeFiles";
    }
    return "";
}

inline std::optional<HomeWalk> homeWalkNamed(const QByteArray& name)
{
    for (const HomeWalk walk : kHomeWalks)
        if (name == homeWalkName(walk))
            return walk;
    return std::nullopt;
}

/// Where the home's four parts lie for `walk`, below the home: the folders that walk reads.
/// A folder's name belongs to one part in every layout, so a move never meets another part.
inline std::array<const char*, 4> partFolders(HomeWalk walk)
{
    switch (walk) {
    case HomeWalk::junkScan:
        return {"Library/Caches", ".cache", "Library/Logs", "Downloads"};
    case HomeWalk::diskCategories:
        return {"Documents", "Pictures", "Music", "Videos"};
    case HomeWalk::folderSize:
    case HomeWalk::storageLens:
    case HomeWalk::largeFiles:
        break;
    }
    return {"Documents", "Pictures", "Music", "Downloads"};
}

/// Moves the four parts of `home` to where `walk` reads them (from wherever they lie now).
inline bool arrangeHome(const QString& home, HomeWalk walk)
{
    static const HomeWalk every[] = {HomeWalk::junkScan, HomeWalk::diskCategories, HomeWalk::largeFiles};
    const auto wanted = partFolders(walk);
    for (std::size_t part = 0; part < wanted.size(); ++part) {
        const QString target = home + QLatin1Char('/') + QLatin1String(wanted[part]);
        if (QFileInfo::exists(target + QStringLiteral("/.part%1").arg(part)))
            continue;
        for (const HomeWalk other : every) {
            const QString from = home + QLatin1Char('/') + QLatin1String(partFolders(other)[part]);
            if (!QFileInfo::exists(from + QStringLiteral("/.part%1").arg(part)))
                continue;
            QDir().mkpath(QFileInfo(target).path());
            if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0)
                return false;
            break;
        }
    }
    return true;
}

/// Runs `tool` to its end, however long it takes.
inline platform::ToolResult runTool(const QString& tool, const QStringList& arguments)
{
    static platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = tool;
    request.arguments = arguments;
    request.timeout = std::chrono::milliseconds(0);
    return runner.run(request);
}

/// The home's Trash and system root, beside the home.
inline QString benchSystemRoot(const QString& home) { return home + QStringLiteral("-sys"); }

inline MaintenanceEnvironment junkEnvironment(const QString& home)
{
    static platform::FreedesktopTrash trash(benchSystemRoot(home) + QStringLiteral("/Trash"));
    return bench::maintenanceEnvironmentOver(home, trash);
}

/// Runs `walk` over `home` (arranged for it) as the application does; what it found: bytes,
/// or for the large files the number listed.
inline std::int64_t runHomeWalk(HomeWalk walk, const QString& home)
{
    switch (walk) {
    case HomeWalk::folderSize:
        return platform::FileTreeWalker::directorySize(home);
    case HomeWalk::junkScan: {
        std::int64_t found = 0;
        DiskScanner(junkEnvironment(home)).scanIncrementally([&](std::optional<DiskScanCategory> category, int) {
            if (category)
                found += category->sizeBytes();
        });
        return found;
    }
    case HomeWalk::storageLens: {
        std::int64_t total = 0;
        const auto rows = StorageLensScanner::categoryTable(platform::HostPaths(benchSystemRoot(home), home), {}, true);
        for (const auto& category : StorageLensScanner::scanAllCategories(rows))
            total += category.totalBytes;
        return total;
    }
    case HomeWalk::diskCategories: {
        const DiskCategoryUsage usage =
            DiskCategoryScanner::scan(platform::HostPaths(benchSystemRoot(home), home), [] { return true; });
        return usage.documents + usage.movies + usage.photos + usage.audio;
    }
    case HomeWalk::largeFiles:
        return std::int64_t(LargeFileFinder(platform::HostPaths(QStringLiteral("/"), home))
                                .scan(100'000'000, std::nullopt, {})
                                .size());
    }
    return 0;
}

} // namespace zelvix::bench
