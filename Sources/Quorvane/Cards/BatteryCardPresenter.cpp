/*
 * Turns an optional battery reading into the symbol, tint, status and ring values of a card.
 * `content` combines the other functions, and each handles a missing reading itself.
 */
#include "BatteryCardPresenter.h"

#include "texts/Text.h"

namespace zelvix::BatteryCardPresenter {

QString symbol(const std::optional<BatteryStats>& stats)
{
    if (!stats)
        return QStringLiteral("battery.0");
    // Charging wins over the level, even at 5 percent.
    if (stats->isCharging)
        return QStringLiteral("battery.100.bolt");
    const int level = stats->percentage;
    // Upper bounds are inclusive: 39 gives `battery.25`, 40 gives `battery.50`.
    if (level <= 14)
        return QStringLiteral("battery.0");
    if (level <= 39)
        return QStringLiteral("battery.25");
    if (level <= 69)
        return QStringLiteral("battery.50");
    if (level <= 94)
        return QStringLiteral("battery.75");
    return QStringLiteral("battery.100");
}

Tint tint(const std::optional<BatteryStats>& stats)
{
    if (!stats)
        return Tint::secondary;
    // This limit is separate from the symbol steps: 17 percent is red but shows `battery.25`.
    return stats->percentage < 20 ? Tint::red : Tint::accent;
}

QString timeRemainingText(int minutes)
{
    if (minutes < 60)
        return t("timeRemainingMinutes"_key, minutes);
    // 135 minutes gives 2 and 15; exactly 60 gives 1 and 0.
    return t("timeRemainingHoursMinutes"_key, minutes / 60, minutes % 60);
}

QString statusText(const std::optional<BatteryStats>& stats)
{
    if (!stats)
        return t("noBattery"_key);
    if (stats->isCharging)
        return t("charging"_key);
    // An estimate comes before the full check, so even 100 percent shows a remaining time when one
    // is known.
    if (stats->minutesRemaining)
        return timeRemainingText(*stats->minutesRemaining);
    if (stats->percentage > 99)
        return t("fullyCharged"_key);
    return t("calculating"_key);
}

BatteryCardContent content(const std::optional<BatteryStats>& stats)
{
    BatteryCardContent result;
    result.symbol = symbol(stats);
    result.accent = tint(stats);
    result.statusText = statusText(stats);
    result.hasBattery = stats.has_value();
    // Without a reading, the percentage and ring fields keep the struct's defaults.
    if (stats) {
        result.percentage = stats->percentage;
        // Dividing by 100.0 keeps the fraction: 85 becomes 0.85.
        result.ringValue = stats->percentage / 100.0;
        result.ringLabel = QString::number(stats->percentage) + QLatin1Char('%');
    }
    return result;
}

} // namespace zelvix::BatteryCardPresenter
