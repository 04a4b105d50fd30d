/*
 * Turns a trace category into its fixed identifying text and back; the way back compares the text
 * with `rawValue` of each entry in `allCases`, so a new category must be added to both.
 */
#include "sweepers/PrivacyCategory.h"

namespace zelvix::PrivacyCategories {

QString rawValue(PrivacyCategory category)
{
    switch (category) {
    case PrivacyCategory::browserCache:
        return QStringLiteral("browserCache");
    case PrivacyCategory::browserHistory:
        return QStringLiteral("browserHistory");
    case PrivacyCategory::browserCookies:
        return QStringLiteral("browserCookies");
    case PrivacyCategory::systemTraces:
        return QStringLiteral("systemTraces");
    case PrivacyCategory::cliTraces:
        return QStringLiteral("cliTraces");
    }
    // Reached only by a value that is none of the enum's cases.
    return {};
}

std::optional<PrivacyCategory> fromRawValue(const QString& raw)
{
    for (const PrivacyCategory category : allCases) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

} // namespace zelvix::PrivacyCategories
