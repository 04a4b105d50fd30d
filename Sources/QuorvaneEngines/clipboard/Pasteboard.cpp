/*
 * Decides from the offered types whether the current content is marked as concealed or transient.
 */
#include "clipboard/Pasteboard.h"

namespace zelvix {

bool Pasteboard::isMarkedConcealed() const
{
    const QStringList present = types();
    if (present.contains(QLatin1String(kConcealedType)))
        return true;
    // The hint type alone is not enough; its data decides.
    if (present.contains(QLatin1String(kPasswordManagerHintType)))
        return data(QLatin1String(kPasswordManagerHintType)).trimmed() == "secret";
    return false;
}

bool Pasteboard::isMarkedTransient() const
{
    return types().contains(QLatin1String(kTransientType));
}

} // namespace zelvix
