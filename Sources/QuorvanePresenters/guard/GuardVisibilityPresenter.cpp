#include "guard/GuardVisibilityPresenter.h"

#include "texts/LocalizedKey.h"
#include "texts/Text.h"

namespace zelvix::GuardVisibilityPresenter {

std::optional<QString> otherUsersNote(bool seesEveryUser)
{
    if (seesEveryUser)
        return std::nullopt;
    return t(LocalizedKey::guardOtherUsersNotExamined);
}

QString missingPathText(bool seesEveryUser)
{
    return t(seesEveryUser ? LocalizedKey::guardMissingPath : LocalizedKey::notExamined);
}

} // namespace zelvix::GuardVisibilityPresenter
