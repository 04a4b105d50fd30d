#include "HardeningCategory.h"

namespace zelvix::HardeningCategories {

QString rawValue(HardeningCategory category)
{
    switch (category) {
    case HardeningCategory::systemCore:
        return QStringLiteral("System Core");
    case HardeningCategory::dataAtRest:
        return QStringLiteral("Data at Rest");
    case HardeningCategory::executionPolicy:
        return QStringLiteral("Execution Policy");
    case HardeningCategory::networkDefense:
        return QStringLiteral("Network Defense");
    case HardeningCategory::remoteAccess:
        return QStringLiteral("Remote Access");
    case HardeningCategory::threatIntelligence:
        break;
    }
    return QStringLiteral("Threat Intelligence");
}

std::optional<HardeningCategory> fromRawValue(const QString& label)
{
    for (HardeningCategory category : allCases)
        if (rawValue(category) == label)
            return category;
    return std::nullopt;
}

} // namespace zelvix::HardeningCategories
