/*
 * Formats percentages for the cards, with integerPart() as the shared conversion to int that
 * cannot overflow.
 */
#include "dashboard/CardTexts.h"

#include "texts/WholePercent.h"

#include "NumberFormat.h"

#include <cmath>
#include <limits>

namespace zelvix::CardTexts {

int integerPart(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    // The limits are compared as doubles before the cast, since casting an out-of-range double to
    // int is undefined; infinities end here or at the lower limit.
    if (truncated >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (truncated <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(truncated);
}

QString sharePercent(double fraction)
{
    return QString::number(sharePercentValue(fraction)) + QLatin1Char('%');
}

int sharePercentValue(double fraction)
{
    // sharePercent() prints this same value, so number and label agree.
    return integerPart(double(WholePercent::of(fraction)));
}

QString roundedPercent(double percent)
{
    return platform::NumberFormat::fixed(percent, 0) + QLatin1Char('%');
}

QString integerPercent(double value)
{
    return QString::number(integerPart(value)) + QLatin1Char('%');
}

} // namespace zelvix::CardTexts
