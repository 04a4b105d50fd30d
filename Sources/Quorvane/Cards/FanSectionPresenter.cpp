/*
 * Builds the fan card from the fan readings, the thermal level and the speed that fills a bar.
 * content() returns an invisible default for an empty list; otherwise it sets the title, colour
 * and badge once and adds one row per fan.
 */
#include "FanSectionPresenter.h"

#include "CPUCardPresenter.h"
#include "NumberFormat.h"
#include "texts/Text.h"

#include <algorithm>
#include <cmath>

namespace zelvix::FanSectionPresenter {

double barFraction(int rpm, double ceiling)
{
    // The negated comparison also catches a NaN ceiling, which a plain test for 0 or less would
    // let through.
    if (!(ceiling > 0) || rpm <= 0)
        return 0;
    // With a ceiling of 6500, 3250 gives 0.5 and 7000 is capped at 1.
    return std::min(double(rpm) / ceiling, 1.0);
}

QString rpmText(std::int64_t rpm)
{
    return platform::NumberFormat::integer(rpm) + QStringLiteral(" RPM");
}

Tint thermalTint(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::nominal:
        return Tint::accent;
    case ThermalLevel::fair:
        return Tint::yellow;
    case ThermalLevel::serious:
        return Tint::orange;
    case ThermalLevel::critical:
        return Tint::red;
    case ThermalLevel::unknown:
        return Tint::secondary;
    }
    return Tint::secondary;
}

FanSectionContent content(const std::vector<FanReading>& fans, ThermalLevel level, double ceiling)
{
    FanSectionContent c;
    if (fans.empty())
        return c;
    c.isVisible = true;
    c.title = t("fansTitle"_key);
    c.tint = thermalTint(level);
    c.badgeText = CPUCardPresenter::thermalName(level);
    for (const FanReading& fan : fans)
        c.rows.push_back({fan.name, fan.rpm, rpmText(fan.rpm), barFraction(fan.rpm, ceiling)});
    return c;
}

} // namespace zelvix::FanSectionPresenter
