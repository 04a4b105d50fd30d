#include "helperlink/HelperClientError.h"

#include "guard-texts/GuardKitTexts.h"
#include "texts/Text.h"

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
    // The daemon answers in its own Polish sentences; they read in the interface language.
    return GuardKitTexts::shown(m_text);
}

} // namespace zelvix
