#include "DashboardPresenters.h"

#include "DashboardPresenter.h"
#include "DashboardRecords.h"
#include "HeroSummaryPresenter.h"
#include "StatusCardPresenter.h"

#include <cmath>

namespace zelvix {

DashboardPresenters::DashboardPresenters(QObject* parent) : QObject(parent) {}

QVariantMap DashboardPresenters::statusHeader(bool helperInstalled, const QString&) const
{
    const StatusCardHeader header = StatusCardPresenter::header(helperInstalled);
    return {
        {QStringLiteral("symbol"), header.symbol},
        {QStringLiteral("color"), Tints::color(header.tint)},
        {QStringLiteral("modeText"), header.modeText},
        {QStringLiteral("showsBadge"), header.showsBadge},
    };
}

QColor DashboardPresenters::messageColor(bool lastActionWasError) const
{
    return Tints::color(StatusCardPresenter::messageTint(lastActionWasError));
}

QVariantMap DashboardPresenters::uptime(const QVariant& uptimeSeconds, const QString&) const
{
    const std::optional<double> seconds = DashboardRecords::number(uptimeSeconds);
    const std::optional<QString> text = StatusCardPresenter::uptimeText(seconds);
    return {
        {QStringLiteral("text"), text ? QVariant(*text) : QVariant::fromValue(nullptr)},
        {QStringLiteral("color"), Tints::color(StatusCardPresenter::uptimeTint(seconds))},
    };
}

QVariantList DashboardPresenters::heroFigures(const QVariant& memory, const QVariant& disk, const QVariant& cpu,
                                              const QString& language) const
{
    QVariantList result;
    for (const HeroFigure& figure :
         HeroSummaryPresenter::figures(DashboardRecords::memory(memory), DashboardRecords::disk(disk),
                                       DashboardRecords::cpu(cpu), language)) {
        result.append(QVariantMap{
            {QStringLiteral("value"), figure.value},
            {QStringLiteral("label"), figure.label},
            {QStringLiteral("icon"), figure.icon},
            {QStringLiteral("progress"), figure.progress},
            {QStringLiteral("subtitle"), figure.subtitle ? QVariant(*figure.subtitle) : QVariant::fromValue(nullptr)},
            {QStringLiteral("accent"), Tints::color(figure.accent)},
        });
    }
    return result;
}

QString DashboardPresenters::junkPromptTitle(const QVariant& totalJunkBytes, const QString&) const
{
    const std::optional<double> bytes = DashboardRecords::number(totalJunkBytes);
    std::optional<std::int64_t> whole;
    if (bytes && std::isfinite(*bytes))
        whole = std::int64_t(std::clamp(*bytes, -9.0e18, 9.0e18));
    return DashboardPresenter::junkPromptTitle(whole);
}

QVariantMap DashboardPresenters::batteryHealth(const QVariant& value, const QString&) const
{
    const std::optional<BatteryHealth> health = DashboardRecords::batteryHealth(value);
    if (!health)
        return {{QStringLiteral("present"), false}};
    const BatteryHealthTileContent tile = DashboardPresenter::batteryHealthTile(*health);
    return {
        {QStringLiteral("present"), true},
        {QStringLiteral("trailingText"), tile.trailingText},
        {QStringLiteral("trailingColor"), Tints::color(tile.trailingTint)},
        {QStringLiteral("cyclesText"), tile.cyclesText},
        {QStringLiteral("cycleFraction"), tile.cycleFraction},
        {QStringLiteral("barColor"), Tints::color(tile.barTint)},
        {QStringLiteral("advice"), DashboardPresenter::batteryAdviceText(*health)},
    };
}

QVariantMap DashboardPresenters::detailsToggle(bool showsDetails, const QString&) const
{
    return {
        {QStringLiteral("symbol"), DashboardPresenter::detailsToggleSymbol(showsDetails)},
        {QStringLiteral("title"), DashboardPresenter::detailsToggleTitle(showsDetails)},
    };
}

} // namespace zelvix
