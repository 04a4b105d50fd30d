#include "DetailPresenters.h"

#include "DashboardRecords.h"
#include "DetailFormat.h"

namespace zelvix {

DetailPresenters::DetailPresenters(QObject* parent) : QObject(parent) {}

BatteryDetailContent DetailPresenters::batteryDetail(const QVariant& battery, const QVariant& batteryHealth,
                                                     const QString&) const
{
    return BatteryDetailPresenter::content(DashboardRecords::battery(battery),
                                           DashboardRecords::batteryHealth(batteryHealth));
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
