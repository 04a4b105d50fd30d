#include "ByteCountFormatter.h"

#include <array>

namespace zelvix::platform {

namespace {

using u128 = unsigned __int128;

constexpr std::array<const char*, 6> kUnitNames = {"KB", "MB", "GB", "TB", "PB", "EB"};

int decimalsFor(std::size_t unitIndex)
{
    return unitIndex == 0 ? 0 : unitIndex == 1 ? 1 : 2;
}

u128 power(u128 base, int exponent)
{
    u128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

/// magnitude * 10^decimals / unit, rounded to nearest with ties to even, computed exactly.
u128 scaledRounded(std::uint64_t magnitude, u128 unit, int decimals)
{
    const u128 numerator = u128(magnitude) * power(10, decimals);
    u128 quotient = numerator / unit;
    const u128 remainder = numerator % unit;
    const u128 twice = remainder * 2;
    if (twice > unit || (twice == unit && (quotient & 1) != 0))
        ++quotient;
    return quotient;
}

QString digits(u128 value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString text;
    while (value != 0) {
        text.prepend(QLatin1Char(char('0' + int(value % 10))));
        value /= 10;
    }
    return text;
}

/// "12345" with 2 decimals is "123.45"; trailing zeros and a bare point are dropped.
QString withDecimals(u128 scaled, int decimals)
{
    const u128 divisor = power(10, decimals);
    QString text = digits(scaled / divisor);
    if (decimals == 0)
        return text;
    QString fraction = digits(scaled % divisor);
    fraction = QString(decimals - fraction.size(), QLatin1Char('0')) + fraction;
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return text;
}

} // namespace

ByteCountParts byteCountParts(std::int64_t bytes, ByteCountStyle style)
{
    if (bytes == 0)
        return {QStringLiteral("Zero"), QStringLiteral("KB")};

    const QString sign = bytes < 0 ? QStringLiteral("-") : QString();
    // Negating in unsigned arithmetic keeps INT64_MIN representable.
    const std::uint64_t magnitude =
        bytes < 0 ? std::uint64_t(0) - std::uint64_t(bytes) : std::uint64_t(bytes);
    const std::uint64_t base = style == ByteCountStyle::memory ? 1024 : 1000;

    if (magnitude == 1)
        return {sign + QStringLiteral("1"), QStringLiteral("byte")};
    if (magnitude < base)
        return {sign + digits(magnitude), QStringLiteral("bytes")};

    std::size_t unitIndex = 0;
    while (unitIndex + 1 < kUnitNames.size() && magnitude >= power(base, int(unitIndex) + 2))
        ++unitIndex;

    u128 scaled = scaledRounded(magnitude, power(base, int(unitIndex) + 1), decimalsFor(unitIndex));
    // 999.6 KB rounds to "1000 KB": Foundation shows a whole next unit instead.
    if (unitIndex + 1 < kUnitNames.size() && scaled >= u128(base) * power(10, decimalsFor(unitIndex))) {
        ++unitIndex;
        scaled = scaledRounded(magnitude, power(base, int(unitIndex) + 1), decimalsFor(unitIndex));
    }

    return {sign + withDecimals(scaled, decimalsFor(unitIndex)), QLatin1String(kUnitNames[unitIndex])};
}

QString formatByteCount(std::int64_t bytes, ByteCountStyle style)
{
    const ByteCountParts parts = byteCountParts(bytes, style);
    return parts.count + QLatin1Char(' ') + parts.unit;
}

} // namespace zelvix::platform
