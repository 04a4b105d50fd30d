/*
 * Wraps a copy of the card in a QVariant.
 */
#include "InsightCardContent.h"

namespace zelvix {

QVariant InsightCardContent::toVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace zelvix
