#pragma once

#include "HostPaths.h"
#include "LargeFile.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class TrashService;
}

/// Lists the largest files of the user's home folders or of one chosen folder. Hidden
/// entries, what lies inside packages and whatever is reached through a link are never
/// listed. Blocking and stateless; the walk runs on several threads.
class LargeFileFinder
{
public:
    /// Called with the fraction done, 0 to 1, on a scanning thread, one call at a time,
    /// rising.
    using Progress = std::function<void(double)>;

    static constexpr std::size_t kMaxResults = 250;

    explicit LargeFileFinder(platform::HostPaths paths = platform::HostPaths());

    /// The files of at least `minSizeBytes` below `customFolder`, or below the six home
    /// folders without one: the 250 largest, largest first; equal sizes by folder order,
    /// then by path. Progress goes in sixths over the home folders (a missing one counts as
    /// done); over a custom folder by `customFolderProgress`, then 1.0. Never throws.
    std::vector<LargeFile> scan(std::int64_t minSizeBytes, const std::optional<QString>& customFolder,
                                const Progress& progress) const;

    /// The progress reported after `walkedItems` entries of a custom folder: every hundredth
    /// entry gives its share of 5,000, at most 0.95; other counts report nothing.
    static std::optional<double> customFolderProgress(std::int64_t walkedItems);

    /// What a move to the Trash moved.
    struct Removal
    {
        /// The sizes, as scanned, of the files that moved.
        std::int64_t freedBytes = 0;
        QSet<QString> trashedIDs;
    };
    /// Moves each file to the Trash, in order; one that cannot move counts nothing. Never
    /// throws.
    static Removal trash(const std::vector<LargeFile>& files, platform::TrashService& trash);

private:
    platform::HostPaths m_paths;
};

} // namespace zelvix
