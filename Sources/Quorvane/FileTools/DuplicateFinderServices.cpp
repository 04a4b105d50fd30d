/*
 * Completes a set of services on a copy, leaving the original untouched. Functions already set are
 * kept, so a test can replace the scan alone and still use the real runners. The inherited members
 * are filled last, by `complete()`.
 */
#include "DuplicateFinderServices.h"

#include "shared/BackgroundWork.h"

namespace zelvix {

DuplicateFinderServices DuplicateFinderServices::completed() const
{
    DuplicateFinderServices out = *this;
    if (!out.scan) {
        out.scan = [](const std::optional<QString>& folder, const DuplicateFileFinder::Progress& progress) {
            return DuplicateFileFinder().scan(folder, progress);
        };
    }
    if (!out.runScan)
        out.runScan = [](std::function<Groups()> work) { return BackgroundWork::run(std::move(work)); };
    if (!out.runRemoval) {
        out.runRemoval = [](std::function<DuplicateFileFinder::Removal()> work) {
            return BackgroundWork::run(std::move(work));
        };
    }
    out.complete();
    return out;
}

} // namespace zelvix
