/*
 * Picks the wording for what stays unseen, depending on whether every user can be seen.
 */
#include "GuardVisibilityPresenter.h"

#include "LocalizedKey.h"
#include "Text.h"

namespace zelvix::GuardVisibilityPresenter {

std::optional<QString> otherUsersNote(bool seesEveryUser)
{
    if (seesEveryUser)
        return std::nullopt;
    return t(LocalizedKey::guardOtherUsersNotExamined);
}

QString missingPathText(bool seesEveryUser)
{
    // With full visibility the path is really absent; without it, nobody looked.
    return seesEveryUser ? QStringLiteral("(brak ścieżki)") : t(LocalizedKey::notExamined);
}

} // namespace zelvix::GuardVisibilityPresenter
