/*
 * Words what is unknown about processes according to one flag: without sight of every user, a note
 * appears and a missing path reads as not examined.
 */
#include "guard/GuardVisibilityPresenter.h"

#include "texts/LocalizedKey.h"
#include "texts/Text.h"

namespace zelvix::GuardVisibilityPresenter {

std::optional<QString> otherUsersNote(bool seesEveryUser)
{
    if (seesEveryUser)
        return std::nullopt;
    return t("guardOtherUsersNotExamined"_key);
}

QString missingPathText(bool seesEveryUser)
{
    return t(seesEveryUser ? "guardMissingPath"_key : "notExamined"_key);
}

} // namespace zelvix::GuardVisibilityPresenter
