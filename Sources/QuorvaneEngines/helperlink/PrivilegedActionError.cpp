#include "helperlink/PrivilegedActionError.h"

#include "texts/Text.h"

namespace zelvix {

QString PrivilegedActionError::description() const
{
    switch (m_kind) {
    case Kind::userCancelled:
        return t(LocalizedKey::errorAuthCancelled);
    case Kind::notAuthorized:
        return t(LocalizedKey::errorAuthNotAuthorized);
    case Kind::scriptFailed:
        break;
    }
    return m_text;
}

} // namespace zelvix
