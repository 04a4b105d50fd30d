#include "TimeMachineExclusionPresenter.h"

#include "ByteSizes.h"
#include "Text.h"

namespace zelvix::TimeMachineExclusionPresenter {

QString toggleMessage(bool wasExcluded, bool succeeded)
{
    if (!succeeded)
        return t(LocalizedKey::timeMachineToggleFailed);
    return t(wasExcluded ? LocalizedKey::timeMachineIncluded : LocalizedKey::timeMachineExcludedDone);
}

QString toggleLabel(bool isExcluded)
{
    return t(isExcluded ? LocalizedKey::timeMachineExcluded : LocalizedKey::timeMachineExclude);
}

TimeMachineRow row(const TimeMachineCandidate& candidate)
{
    return {candidate.id,         candidate.name,
            candidate.category,   ByteSizes::text(candidate.estimatedSize, platform::ByteCountStyle::file),
            candidate.isExcluded, toggleLabel(candidate.isExcluded)};
}

} // namespace zelvix::TimeMachineExclusionPresenter
