#include "NumberFormat.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace zelvix::platform::NumberFormat {

QString integer(std::int64_t value)
{
    return QString::number(qlonglong(value));
}

QString fixed(double value, int decimals)
{
    // QString::number is locale-independent ("C" rules) and rounds like printf.
    return QString::number(value, 'f', decimals);
}

QString shortest(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qlonglong(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace zelvix::platform::NumberFormat
