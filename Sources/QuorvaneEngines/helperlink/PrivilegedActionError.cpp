/*
 * Words the failure: the two fixed kinds are looked up on each call, while scriptFailed returns
 * its text as carried.
 */
#include "helperlink/PrivilegedActionError.h"

#include "texts/Text.h"

namespace zelvix {

QString PrivilegedActionError::description() const
{
    switch (m_kind) {
    case Kind::userCancelled:
        return t("errorAuthCancelled"_key);
    case Kind::notAuthorized:
        return t("errorAuthNotAuthorized"_key);
    case Kind::scriptFailed:
        break;
    }
    return m_text;
}

} // namespace zelvix
