#include "InsightCardContent.h"

namespace zelvix {

QVariantMap InsightCardContent::toVariant() const
{
    return {
        {QStringLiteral("icon"), icon},
        {QStringLiteral("title"), title},
        {QStringLiteral("value"), value},
        {QStringLiteral("caption"), caption},
        {QStringLiteral("level"), InsightCardLevels::name(level)},
    };
}

} // namespace zelvix
