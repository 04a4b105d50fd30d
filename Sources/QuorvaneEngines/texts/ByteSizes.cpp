/*
 * Turns the platform formatter's English number and unit into interface-language text: text()
 * joins what parts() returns, and parts() translates the unit through unitName().
 */
#include "texts/ByteSizes.h"

#include "texts/Text.h"

#include <array>
#include <utility>

namespace zelvix::ByteSizes {

QString unitName(const QString& englishUnit)
{
    // The static table holds keys rather than texts, so t() looks the wording up on each call.
    static const std::array<std::pair<const char*, LocalizedKey>, 8> units = {{
        {"byte", "byteCountByte"_key},
        {"bytes", "byteCountBytes"_key},
        {"KB", "byteCountKB"_key},
        {"MB", "byteCountMB"_key},
        {"GB", "byteCountGB"_key},
        {"TB", "byteCountTB"_key},
        {"PB", "byteCountPB"_key},
        {"EB", "byteCountEB"_key},
    }};
    for (const auto& [english, key] : units) {
        if (englishUnit == QLatin1String(english))
            return t(key);
    }
    return englishUnit;
}

platform::ByteCountParts parts(std::int64_t bytes, platform::ByteCountStyle style)
{
    platform::ByteCountParts parts = platform::byteCountParts(bytes, style);
    // Only the count of an exact zero becomes a word; its unit still comes from the formatter.
    if (bytes == 0)
        parts.count = t("byteCountZero"_key);
    parts.unit = unitName(parts.unit);
    return parts;
}

QString text(std::int64_t bytes, platform::ByteCountStyle style)
{
    const platform::ByteCountParts shown = parts(bytes, style);
    return shown.count + QLatin1Char(' ') + shown.unit;
}

QString perSecond(const QString& size)
{
    return t("byteRatePerSecond"_key, size);
}

} // namespace zelvix::ByteSizes
