/*
 * Derives the dashboard's junk title, battery tile, battery advice and details toggle from the
 * values passed in. The tile and the advice share cycleFraction but apply their own limits, so at
 * 850 of 1000 cycles the calibration tip appears while the bar is still green.
 */
#include "window/DashboardPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

namespace zelvix::DashboardPresenter {
namespace {

double cycleFraction(const BatteryHealth& health)
{
    // Dividing as double keeps the fraction: 312 of 1000 gives 0.312. The result is not capped, so
    // 1100 of 1000 gives 1.1.
    return health.designCycleCount == 0 ? 0.0 : double(health.cycleCount) / double(health.designCycleCount);
}

} // namespace

QString junkPromptTitle(std::optional<std::int64_t> totalJunkBytes)
{
    if (!totalJunkBytes || *totalJunkBytes < 1)
        return t("diskScanTitle"_key);
    return t("junkEstimate"_key, ByteSizes::text(*totalJunkBytes, platform::ByteCountStyle::file));
}

BatteryHealthTileContent batteryHealthTile(const BatteryHealth& health)
{
    BatteryHealthTileContent result;
    // The match is exact and case-sensitive; any other word, even an empty one, is shown as it
    // came, in orange.
    if (health.health == QLatin1String("Good")) {
        result.trailingText = t("batteryHealthGood"_key);
        result.trailingTint = Tint::green;
    } else {
        result.trailingText = health.health;
        result.trailingTint = Tint::orange;
    }
    result.cyclesText = t("chargeCycles"_key) + QStringLiteral(": ") + QString::number(health.cycleCount)
        + QLatin1Char('/') + QString::number(health.designCycleCount);
    result.cycleFraction = cycleFraction(health);
    result.barTint = result.cycleFraction > 0.9 ? Tint::red : Tint::green;
    return result;
}

QString batteryAdviceText(const BatteryHealth& health)
{
    // The limit itself counts as worn: 800 of 1000 does, 799 does not.
    const bool worn = health.designCycleCount > 0 && cycleFraction(health) >= 0.8;
    if (!health.condition.isEmpty() || worn)
        return t("batteryHealthCalibrationTip"_key).replace(QStringLiteral("%%"), QStringLiteral("%"));
    return t("batteryHealthOKNote"_key);
}

QString detailsToggleSymbol(bool showsDetails)
{
    return showsDetails ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
}

QString detailsToggleTitle(bool showsDetails)
{
    return showsDetails ? t("hideDetails"_key) : t("showDetails"_key);
}

} // namespace zelvix::DashboardPresenter
