/*
 * Formats network rates, scales sparkline values and picks the interface to treat as active. A
 * rate is cut to whole bytes, given a unit, rounded for display and then checked again, since
 * rounding can push it into the next unit. The interface choice works on a plain list, with an
 * overload that first reads that list from the system.
 */
#include "cards/NetworkSectionPresenter.h"

#include "texts/ByteSizes.h"
#include "NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zelvix::NetworkSectionPresenter {

QList<double> normalized(const QList<double>& values, double floor)
{
    if (values.isEmpty())
        return {};
    const double largest = *std::max_element(values.begin(), values.end());
    // The floor keeps small traffic small: with floor 50000, {10000, 25000} becomes {0.2, 0.5},
    // while {50000, 100000} is scaled by its own peak to {0.5, 1}.
    const double divisor = floor >= largest ? floor : largest;
    QList<double> result;
    result.reserve(values.size());
    for (double value : values)
        result.append(divisor > 0 ? value / divisor : 0.0);
    return result;
}

namespace {

QString withoutTrailingZeros(QString number)
{
    // Without a decimal point the zeros are significant; "100" would otherwise shrink to "1".
    if (!number.contains(QLatin1Char('.')))
        return number;
    // "12.10" becomes "12.1"; "1.00" becomes "1." and then loses the point as well.
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number;
}

int decimalsFor(double magnitude)
{
    if (magnitude >= 100)
        return 0;
    if (magnitude >= 10)
        return 1;
    return 2;
}

} // namespace

QString rateText(double bytesPerSecond)
{
    static const std::array<const char*, 3> units = {"KB", "MB", "GB"};
    // NaN has to go first: clamp would pass it through, and converting it to an integer is
    // undefined.
    if (std::isnan(bytesPerSecond))
        bytesPerSecond = 0;
    // The largest int64 rounds up to 2^63 as a double, which no longer fits the type; half of it,
    // 2^62, converts without overflow.
    const double clamped = std::clamp(bytesPerSecond, double(std::numeric_limits<std::int64_t>::min()),
                                      double(std::numeric_limits<std::int64_t>::max()) / 2);
    const std::int64_t bytes = std::int64_t(std::trunc(clamped));
    if (bytes == 0)
        return ByteSizes::perSecond(ByteSizes::text(0));

    const double magnitude = std::abs(double(bytes));
    std::size_t unit = 0;
    double scale = 1024;
    // Stops at GB however large the rate is. 5242880 bytes passes 1024 * 1024 once, so the scale
    // becomes 1048576 and the value 5 MB.
    while (unit + 1 < units.size() && magnitude >= scale * 1024) {
        scale *= 1024;
        ++unit;
    }
    double value = double(bytes) / scale;
    int decimals = decimalsFor(std::abs(value));
    QString number = platform::NumberFormat::fixed(value, decimals);
    // 1023.99 KB shows as 1024 KB at no decimals: say 1 MB instead.
    if (unit + 1 < units.size() && std::abs(number.toDouble()) >= 1024) {
        // For 1048570 bytes the value 1023.99 prints as "1024"; dividing again gives 0.99999,
        // which prints as "1.00" and is trimmed to "1 MB".
        ++unit;
        value /= 1024;
        decimals = decimalsFor(std::abs(value));
        number = platform::NumberFormat::fixed(value, decimals);
    }
    return ByteSizes::perSecond(withoutTrailingZeros(number) + QLatin1Char(' ') +
                                ByteSizes::unitName(QLatin1String(units[unit])));
}

bool isSkippedName(const QString& name)
{
    static const std::array<QLatin1String, 6> prefixes = {
        QLatin1String("bridge"), QLatin1String("awdl"), QLatin1String("llw"),
        QLatin1String("utun"),   QLatin1String("gif"),  QLatin1String("stf"),
    };
    return std::any_of(prefixes.begin(), prefixes.end(), [&](QLatin1String p) { return name.startsWith(p); });
}

std::optional<QString> activeInterfaceName(const std::vector<platform::InterfaceAddress>& entries)
{
    std::optional<QString> firstCandidate;
    for (const platform::InterfaceAddress& entry : entries) {
        if (isSkippedName(entry.interfaceName) || !entry.isUp || entry.isLoopback)
            continue;
        // A running interface ends the search at once, even after an earlier candidate: with en0
        // up but idle and en1 running, en1 is chosen.
        if (entry.isRunning)
            return entry.interfaceName;
        if (!firstCandidate)
            firstCandidate = entry.interfaceName;
    }
    return firstCandidate;
}

std::optional<QString> activeInterfaceName(platform::NetworkInterfaceReader& reader)
{
    const auto entries = reader.addresses();
    // A failed read and an empty list both end as no interface.
    if (!entries || entries->empty())
        return std::nullopt;
    return activeInterfaceName(*entries);
}

} // namespace zelvix::NetworkSectionPresenter
