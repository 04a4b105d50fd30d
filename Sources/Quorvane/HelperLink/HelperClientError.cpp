#include "HelperClientError.h"

#include "Text.h"

namespace zelvix {

QString HelperClientError::description() const
{
    switch (m_kind) {
    case Kind::notInstalled:
        return t(LocalizedKey::errorHelperNotInstalled);
    case Kind::connectionFailed:
        return t(LocalizedKey::errorHelperConnectionFailed);
    case Kind::operationFailed:
        break;
    }
    return m_text;
}

} // namespace zelvix
