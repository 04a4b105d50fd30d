#include "details/DetailFormat.h"

#include "texts/ByteSizes.h"
#include "NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace zelvix::DetailFormat {

SplitBytes splitBytes(std::int64_t bytes, platform::ByteCountStyle style)
{
    const platform::ByteCountParts parts = ByteSizes::parts(std::max<std::int64_t>(bytes, 0), style);
    return {parts.count, parts.unit};
}

QString percentInt(double fraction)
{
    const double percent = fraction * 100.0;
    // 2^63: the first value llround cannot return. Beyond it (or for NaN and infinities) there
    // is no whole percentage to show.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(percent) || percent >= limit || percent < -limit)
        return QStringLiteral("0%");
    return platform::NumberFormat::integer(std::llround(percent)) + QLatin1Char('%');
}

} // namespace zelvix::DetailFormat
