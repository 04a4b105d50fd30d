/*
 * Turns an optional CPU sample, a thermal level and an optional temperature into the values the
 * processor card draws. content() puts the card together, taking its colour from thermalTint() and
 * its header from headerValue(), which falls back on thermalName(). Colour and header are filled
 * with or without a sample; the ring and the load texts need one.
 */
#include "CPUCardPresenter.h"

#include "dashboard/CardTexts.h"
#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix::CPUCardPresenter {

Tint thermalTint(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::serious:
    case ThermalLevel::critical: return Tint::red;
    case ThermalLevel::fair: return Tint::orange;
    case ThermalLevel::nominal:
    case ThermalLevel::unknown: return Tint::accent;
    }
    // Reached only by a value outside the listed cases, because the switch has no default.
    return Tint::accent;
}

QString thermalName(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::nominal: return t("thermalNominal"_key);
    case ThermalLevel::fair: return t("thermalFair"_key);
    case ThermalLevel::serious: return t("thermalSerious"_key);
    case ThermalLevel::critical: return t("thermalCritical"_key);
    case ThermalLevel::unknown: return t("thermalUnknown"_key);
    }
    return t("thermalUnknown"_key);
}

QString headerValue(std::optional<double> temperatureCelsius, ThermalLevel level)
{
    // Tests for presence, not for the number, so a reading of 0 is still shown as a temperature.
    if (temperatureCelsius)
        return platform::NumberFormat::fixed(*temperatureCelsius, 0) + QStringLiteral("°C");
    return thermalName(level);
}

CPUCardContent content(const std::optional<CPUStats>& stats, ThermalLevel level,
                       std::optional<double> temperatureCelsius)
{
    CPUCardContent result;
    result.accent = thermalTint(level);
    result.headerValue = headerValue(temperatureCelsius, level);
    result.hasStats = stats.has_value();
    // Without a sample the ring stays at 0 and its label absent, as the struct's defaults set
    // them.
    if (stats) {
        result.ringValue = stats->load;
        result.ringLabel = CardTexts::sharePercent(stats->load);
        // One whole percent for the ring's label, the counting number and the load line.
        result.loadPercent = CardTexts::sharePercentValue(stats->load);
        result.loadText = t("cpuLoadValue"_key, CardTexts::sharePercentValue(stats->load));
    }
    return result;
}

} // namespace zelvix::CPUCardPresenter
