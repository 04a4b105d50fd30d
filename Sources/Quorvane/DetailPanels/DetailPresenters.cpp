#include "DetailPresenters.h"

#include "details/DetailFormat.h"
#include "details/ProcessDetailRowPresenter.h"
#include "TintColor.h"

namespace zelvix {

DetailPresenters::DetailPresenters(QObject* parent) : QObject(parent) {}

BatteryDetailContent DetailPresenters::batteryDetail(const DashboardBatteryItem& battery,
                                                     const DashboardBatteryHealthItem& batteryHealth,
                                                     const QString&) const
{
    return BatteryDetailPresenter::content(battery.optionalRecord(), batteryHealth.optionalRecord());
}

InsightStyle DetailPresenters::insightStyle(InsightCardLevel level) const
{
    return {Tints::color(InsightCardLevels::valueTint(level)), InsightCardLevels::hasGlow(level)};
}

QString DetailPresenters::percentInt(double fraction) const
{
    return DetailFormat::percentInt(fraction);
}

QString DetailPresenters::processBadgeName(ProcessStatusBadge badge) const
{
    return ProcessDetailRowPresenter::statusBadgeName(badge);
}

QString DetailPresenters::processBadgeSymbol(ProcessStatusBadge badge) const
{
    return ProcessDetailRowPresenter::statusBadgeSymbol(badge);
}

} // namespace zelvix
