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

QVariantMap row(const TimeMachineCandidate& candidate)
{
    return {
        {QStringLiteral("id"), candidate.id},
        {QStringLiteral("name"), candidate.name},
        {QStringLiteral("category"), candidate.category},
        {QStringLiteral("sizeText"),
         ByteSizes::text(candidate.estimatedSize, platform::ByteCountStyle::file)},
        {QStringLiteral("isExcluded"), candidate.isExcluded},
        {QStringLiteral("toggleLabel"), toggleLabel(candidate.isExcluded)},
    };
}

} // namespace zelvix::TimeMachineExclusionPresenter
