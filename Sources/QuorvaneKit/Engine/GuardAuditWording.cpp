#include "GuardAuditWording.h"

namespace zelvix {

QString GuardAuditWording::operator()(GuardAuditText which, const QStringList& values) const
{
    return GuardAuditTexts::fill(text(which), values);
}

} // namespace zelvix
