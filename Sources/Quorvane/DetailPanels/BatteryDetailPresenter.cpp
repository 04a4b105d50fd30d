/*
 * Turns battery readings into the texts, tints and cards of a detail view. content() works in
 * stages: without stats it returns only the no-battery text, without health it stops after the
 * ring and its texts, and otherwise it adds the bars, the power row, the charge steps and two
 * cards. The accent is set from the charging flag before the rest because the cycle and capacity
 * tints fall back on it.
 */
#include "BatteryDetailPresenter.h"

#include "BatteryCardPresenter.h"
#include "NumberFormat.h"
#include "texts/Text.h"

#include <cmath>

namespace zelvix {

// An empty capacity becomes a row marked unavailable, so the caller gets a row either way;
// powerValue does the same for power.
BatteryBarRow BatteryDetailContent::capacityValue() const
{
    BatteryBarRow none;
    none.available = false;
    return capacity.value_or(none);
}

BatteryPowerRow BatteryDetailContent::powerValue() const
{
    BatteryPowerRow none;
    none.available = false;
    return power.value_or(none);
}

QList<FlowStepItem> BatteryDetailContent::chargeStepItems() const
{
    return FlowStep::items(chargeSteps);
}

} // namespace zelvix

namespace zelvix::BatteryDetailPresenter {
namespace {

using platform::NumberFormat::integer;

/// `part` ÷ `whole`, 0 for a whole of 0.
double share(int part, int whole)
{
    // Casting before the division keeps the fraction: 450 of 1000 gives 0.45, not 0.
    return whole == 0 ? 0.0 : double(part) / double(whole);
}

} // namespace

Tint sectionAccent(bool isCharging)
{
    return isCharging ? Tint::charging : Tint::accent;
}

QString minutesRemainingText(int minutes)
{
    return BatteryCardPresenter::timeRemainingText(minutes);
}

QList<FlowStep> chargeSteps()
{
    // chargeFlowIndex counts by the order of this list, so the two must change together.
    return {
        FlowStep(t("batteryStateDischarging"_key), std::nullopt, QStringLiteral("battery.0")),
        FlowStep(t("charging"_key), std::nullopt, QStringLiteral("bolt.fill")),
        FlowStep(t("fullyCharged"_key), std::nullopt, QStringLiteral("battery.100")),
    };
}

// Above 99 the charging flag no longer matters: the result is 3, one past the last step's index of
// 2.
int chargeFlowIndex(const BatteryStats& stats)
{
    if (stats.percentage > 99)
        return 3;
    return stats.isCharging ? 1 : 0;
}

// A higher ratio is worse, and both limits are strict: 900 of 1000 cycles is still a warning and
// 750 still the accent.
Tint cyclesTint(double ratio, Tint accent)
{
    if (ratio > 0.9)
        return Tint::detailCritical;
    if (ratio > 0.75)
        return Tint::detailWarning;
    return accent;
}

// Here a lower ratio is worse: 4500 of 5000 mAh is 0.9 and already a warning, 4000 is 0.8 and
// critical.
Tint capacityTint(double ratio, Tint accent)
{
    if (ratio > 0.9)
        return accent;
    if (ratio > 0.8)
        return Tint::detailWarning;
    return Tint::detailCritical;
}

std::optional<BatteryPowerRow> power(const BatteryHealth& health)
{
    if (!health.amperageMA || !health.voltageMV)
        return std::nullopt;
    // Milliamperes times millivolts are microwatts, hence the million: -1500 mA at 12000 mV is 18
    // W. The arrow and tint carry the sign dropped here.
    const double watts = std::fabs(double(*health.amperageMA)) * double(*health.voltageMV) / 1'000'000.0;
    // A current of 0 counts as not discharging.
    const bool discharging = *health.amperageMA < 0;
    return BatteryPowerRow{
        platform::NumberFormat::fixed(watts, 1) + QStringLiteral(" W"),
        discharging ? QStringLiteral("arrow.down.right") : QStringLiteral("arrow.up.right"),
        discharging ? Tint::orange : Tint::green,
    };
}

InsightCardContent healthCard(const BatteryHealth& health)
{
    InsightCardContent card;
    card.icon = QStringLiteral("heart.fill");
    card.title = t("macHealthTitle"_key);
    if (health.health == QLatin1String("Good")) {
        card.value = t("batteryHealthGood"_key);
        card.level = InsightCardLevel::Good;
    } else {
        card.value = health.health;
        // A design count of 0 can't show wear, so the card stays at a warning.
        const bool worn =
            health.designCycleCount != 0 && share(health.cycleCount, health.designCycleCount) > 0.9;
        card.level = worn ? InsightCardLevel::Critical : InsightCardLevel::Warning;
    }
    card.caption = health.condition.isEmpty() ? t("batteryHealthOKNote"_key) : health.condition;
    return card;
}

InsightCardContent temperatureCard(const BatteryHealth& health)
{
    InsightCardContent card;
    card.icon = QStringLiteral("thermometer.medium");
    card.title = t("detailTemperatureTitle"_key);
    // NaN fails both comparisons below and would otherwise pass for a good temperature.
    if (!health.temperatureCelsius || !std::isfinite(*health.temperatureCelsius)) {
        card.value = t("unavailable"_key);
        card.caption = card.value;
        card.level = InsightCardLevel::Good;
        return card;
    }
    const double celsius = *health.temperatureCelsius;
    card.value = platform::NumberFormat::fixed(celsius, 0) + QStringLiteral("°C");
    // The limits test the unrounded reading, so 35.4 is already a warning although the text has no
    // decimals.
    if (celsius > 45) {
        card.caption = t("batteryTempCriticalCaption"_key);
        card.level = InsightCardLevel::Critical;
    } else if (celsius > 35) {
        card.caption = t("batteryTempWarningCaption"_key);
        card.level = InsightCardLevel::Warning;
    } else {
        card.caption = t("batteryTempGoodCaption"_key);
        card.level = InsightCardLevel::Good;
    }
    return card;
}

BatteryDetailContent content(const std::optional<BatteryStats>& stats,
                             const std::optional<BatteryHealth>& health)
{
    BatteryDetailContent c;
    c.noBatteryText = t("noBattery"_key);
    if (!stats)
        return c;
    c.hasBattery = true;
    c.accent = sectionAccent(stats->isCharging);
    c.percentage = stats->percentage;
    c.ringValue = stats->percentage / 100.0;
    c.ringLabel = integer(stats->percentage) + QLatin1Char('%');
    c.stateText = t(stats->isCharging ? "charging"_key : "batteryStateDischarging"_key);
    // A time estimate wins over the fully charged text; below 100 with no estimate the detail text
    // keeps its default.
    if (stats->minutesRemaining)
        c.detailText = minutesRemainingText(*stats->minutesRemaining);
    else if (stats->percentage >= 100)
        c.detailText = t("fullyCharged"_key);

    if (!health)
        return c;
    c.hasHealth = true;
    const double cycles = share(health->cycleCount, health->designCycleCount);
    c.cycles = {integer(health->cycleCount) + QStringLiteral(" / ") + integer(health->designCycleCount),
                t("chargeCycles"_key), cycles, cyclesTint(cycles, c.accent)};
    // Below 1 mAh the row stays empty, and capacityValue then reports it as unavailable instead of
    // showing a ratio of 0 as critical.
    if (health->designCapacityMAh >= 1) {
        const double capacity = share(health->maxCapacityMAh, health->designCapacityMAh);
        c.capacity =
            BatteryBarRow{integer(health->maxCapacityMAh) + QStringLiteral(" / ") +
                              integer(health->designCapacityMAh) + QStringLiteral(" mAh"),
                          t("detailCapacityTitle"_key), capacity, capacityTint(capacity, c.accent)};
    }
    c.power = power(*health);
    c.powerTitle = t("detailPowerTitle"_key);
    c.chargeSteps = chargeSteps();
    c.chargeFlowIndex = chargeFlowIndex(*stats);
    c.healthCard = healthCard(*health);
    c.temperatureCard = temperatureCard(*health);
    return c;
}

} // namespace zelvix::BatteryDetailPresenter
