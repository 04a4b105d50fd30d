#include "texts/WholePercent.h"

#include "NumberFormat.h"

#include <cmath>

namespace zelvix::WholePercent {

long long of(double fraction)
{
    const double percent = fraction * 100.0;
    // 2^63: the first value llround cannot return. Beyond it (or for NaN and infinities) there
    // is no whole percentage to show.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(percent) || percent >= limit || percent < -limit)
        return 0;
    return std::llround(percent);
}

QString text(double fraction)
{
    return platform::NumberFormat::integer(of(fraction)) + QLatin1Char('%');
}

} // namespace zelvix::WholePercent
