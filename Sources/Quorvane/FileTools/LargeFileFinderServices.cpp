/*
 * Fills the gaps in a set of services: a scan, runner or clock that is already set is kept, and an
 * unset one gets a working default.
 */
#include "LargeFileFinderServices.h"

#include "shared/BackgroundWork.h"

namespace zelvix {

LargeFileFinderServices LargeFileFinderServices::completed() const
{
    // Works on a copy, so the caller's own set keeps its gaps.
    LargeFileFinderServices out = *this;
    if (!out.scan) {
        out.scan = [](std::int64_t minSize, const std::optional<QString>& folder,
                      const LargeFileFinder::Progress& progress) {
            return LargeFileFinder().scan(minSize, folder, progress);
        };
    }
    if (!out.runScan)
        out.runScan = [](std::function<Files()> work) { return BackgroundWork::run(std::move(work)); };
    if (!out.runRemoval) {
        out.runRemoval = [](std::function<LargeFileFinder::Removal()> work) {
            return BackgroundWork::run(std::move(work));
        };
    }
    if (!out.now)
        out.now = [] { return std::chrono::system_clock::now(); };
    // Lets the base fill its own members.
    out.complete();
    return out;
}

} // namespace zelvix
