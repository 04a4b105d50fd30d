#pragma once

#include "duplicates/DuplicateFileFinder.h"
#include "FileListServices.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// What the duplicate finder's screen works with. Unset members take the real ones: the
/// home folders' finder and the shared thread pool, and those of `FileListServices`.
struct DuplicateFinderServices : FileListServices
{
    using Groups = std::vector<DuplicateGroup>;
    using Scan =
        std::function<Groups(const std::optional<QString>& folder, const DuplicateFileFinder::Progress&)>;
    /// Runs a scan (or a removal) somewhere off the main thread; tests finish them in the
    /// order they choose.
    using ScanRunner = std::function<QFuture<Groups>(std::function<Groups()>)>;
    using RemovalRunner =
        std::function<QFuture<DuplicateFileFinder::Removal>(std::function<DuplicateFileFinder::Removal()>)>;

    Scan scan;
    ScanRunner runScan;
    RemovalRunner runRemoval;

    /// These services with every unset function filled with the real one.
    DuplicateFinderServices completed() const;
};

} // namespace zelvix
