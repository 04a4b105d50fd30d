#include "texts/ByteSizes.h"

#include "texts/Text.h"

#include <array>
#include <utility>

namespace zelvix::ByteSizes {

QString unitName(const QString& englishUnit)
{
    static const std::array<std::pair<const char*, LocalizedKey>, 8> units = {{
        {"byte", LocalizedKey::byteCountByte},
        {"bytes", LocalizedKey::byteCountBytes},
        {"KB", LocalizedKey::byteCountKB},
        {"MB", LocalizedKey::byteCountMB},
        {"GB", LocalizedKey::byteCountGB},
        {"TB", LocalizedKey::byteCountTB},
        {"PB", LocalizedKey::byteCountPB},
        {"EB", LocalizedKey::byteCountEB},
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
    if (bytes == 0)
        parts.count = t(LocalizedKey::byteCountZero);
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
    return t(LocalizedKey::byteRatePerSecond, size);
}

} // namespace zelvix::ByteSizes
