#pragma once

#include "FileListServices.h"
#include "LargeFileFinder.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// What the large-file screen works with. Unset members take the real ones: the home
/// folders' finder, the shared thread pool and the system clock, and those of
/// `FileListServices`.
struct LargeFileFinderServices : FileListServices
{
    using Files = std::vector<LargeFile>;
    using Scan = std::function<Files(std::int64_t minSizeBytes, const std::optional<QString>& folder,
                                     const LargeFileFinder::Progress&)>;
    /// Runs a scan (or a move) somewhere off the main thread; tests finish them in the order
    /// they choose.
    using ScanRunner = std::function<QFuture<Files>(std::function<Files()>)>;
    using RemovalRunner =
        std::function<QFuture<LargeFileFinder::Removal>(std::function<LargeFileFinder::Removal()>)>;

    Scan scan;
    ScanRunner runScan;
    RemovalRunner runRemoval;
    /// The moment the age filter and the quick selection measure from.
    std::function<LargeFile::Date()> now;

    /// These services with every unset member filled with the real one.
    LargeFileFinderServices completed() const;
};

} // namespace zelvix
