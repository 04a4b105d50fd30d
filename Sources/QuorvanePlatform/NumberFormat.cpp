#include "NumberFormat.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace zelvix::platform::NumberFormat {

QString integer(std::int64_t value)
{
    return QString::number(qlonglong(value));
}

QString fixed(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (decimals < 0)
        decimals = 0;
    // QString::number rounds exact halves away from zero; std::to_chars rounds the
    // exact binary value like printf and never looks at the locale.
    // 309 integer digits at most for a finite double, plus sign and point.
    std::string buffer(std::size_t(decimals) + 320, '\0');
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return QString();
    return QString::fromLatin1(buffer.data(), int(end - buffer.data()));
}

QString shortest(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qlonglong(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace zelvix::platform::NumberFormat
