#include "DashboardPresenters.h"

#include "window/DashboardPresenter.h"
#include "DashboardValues.h"
#include "HeroSummaryPresenter.h"
#include "StatusCardPresenter.h"
#include "TintColor.h"

#include <cmath>

namespace zelvix {

DashboardPresenters::DashboardPresenters(QObject* parent) : QObject(parent) {}

StatusCardHeader DashboardPresenters::statusHeader(bool helperInstalled, const QString&) const
{
    return StatusCardPresenter::header(helperInstalled);
}

QColor DashboardPresenters::messageColor(bool lastActionWasError) const
{
    return Tints::color(StatusCardPresenter::messageTint(lastActionWasError));
}

StatusCardUptime DashboardPresenters::uptime(double uptimeSeconds, const QString&) const
{
    const std::optional<double> seconds = DashboardValues::reading(uptimeSeconds);
    StatusCardUptime line;
    if (const std::optional<QString> text = StatusCardPresenter::uptimeText(seconds))
        line.text = *text;
    line.color = Tints::color(StatusCardPresenter::uptimeTint(seconds));
    return line;
}

HeroFigures DashboardPresenters::heroFigures(const DashboardMemoryItem& memory, const DashboardDiskItem& disk,
                                             const DashboardCPUItem& cpu, const QString& language) const
{
    const auto figures = HeroSummaryPresenter::figures(memory.optionalRecord(), disk.optionalRecord(),
                                                       cpu.optionalRecord(), language);
    return {figures[0], figures[1], figures[2]};
}

QString DashboardPresenters::junkPromptTitle(double totalJunkBytes, const QString&) const
{
    const std::optional<double> bytes = DashboardValues::reading(totalJunkBytes);
    std::optional<std::int64_t> whole;
    if (bytes && std::isfinite(*bytes))
        whole = std::int64_t(std::clamp(*bytes, -9.0e18, 9.0e18));
    return DashboardPresenter::junkPromptTitle(whole);
}

BatteryHealthTileItem DashboardPresenters::batteryHealth(const DashboardBatteryHealthItem& value, const QString&) const
{
    const std::optional<BatteryHealth> health = value.optionalRecord();
    if (!health)
        return {};
    const BatteryHealthTileContent tile = DashboardPresenter::batteryHealthTile(*health);
    return {true,
            tile.trailingText,
            Tints::color(tile.trailingTint),
            tile.cyclesText,
            tile.cycleFraction,
            Tints::color(tile.barTint),
            DashboardPresenter::batteryAdviceText(*health)};
}

DetailsToggleContent DashboardPresenters::detailsToggle(bool showsDetails, const QString&) const
{
    return {DashboardPresenter::detailsToggleSymbol(showsDetails), DashboardPresenter::detailsToggleTitle(showsDetails)};
}

} // namespace zelvix
