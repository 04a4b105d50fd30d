#include "DetailPresenters.h"

#include "DetailFormat.h"

namespace zelvix {

DetailPresenters::DetailPresenters(QObject* parent) : QObject(parent) {}

BatteryDetailContent DetailPresenters::batteryDetail(const DashboardBatteryItem& battery,
                                                     const DashboardBatteryHealthItem& batteryHealth,
                                                     const QString&) const
{
    return BatteryDetailPresenter::content(battery.optionalRecord(), batteryHealth.optionalRecord());
}

InsightStyle DetailPresenters::insightStyle(const QString& level) const
{
    const InsightCardLevel parsed = InsightCardLevels::fromName(level).value_or(InsightCardLevel::good);
    return {Tints::color(InsightCardLevels::valueTint(parsed)), InsightCardLevels::hasGlow(parsed)};
}

QString DetailPresenters::percentInt(double fraction) const
{
    return DetailFormat::percentInt(fraction);
}

} // namespace zelvix
