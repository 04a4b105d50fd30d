#include "InsightCardContent.h"

namespace zelvix {

QString InsightCardContent::levelName() const
{
    return InsightCardLevels::name(level);
}

QVariant InsightCardContent::toVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace zelvix
