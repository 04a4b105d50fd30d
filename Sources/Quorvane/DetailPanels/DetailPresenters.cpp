#include "DetailPresenters.h"

#include "BatteryDetailPresenter.h"
#include "DashboardRecords.h"
#include "DetailFormat.h"
#include "DetailPanelPages.h"
#include "QmlNullable.h"
#include "Text.h"

#include <QVariantList>

#include <cmath>
#include <limits>

namespace zelvix {
namespace {

QVariantMap barRow(const BatteryBarRow& row)
{
    return {
        {QStringLiteral("valueText"), row.valueText},
        {QStringLiteral("title"), row.title},
        {QStringLiteral("ratio"), row.ratio},
        {QStringLiteral("color"), Tints::color(row.tint)},
    };
}

} // namespace

DetailPresenters::DetailPresenters(QObject* parent) : QObject(parent) {}

QVariantMap DetailPresenters::batteryDetail(const QVariant& battery, const QVariant& batteryHealth,
                                            const QString&) const
{
    const BatteryDetailContent c = BatteryDetailPresenter::content(
        DashboardRecords::battery(battery), DashboardRecords::batteryHealth(batteryHealth));
    QVariantList steps;
    for (const FlowStep& step : c.chargeSteps)
        steps.append(step.toVariant());
    std::optional<QVariantMap> power;
    if (c.power) {
        power = QVariantMap{
            {QStringLiteral("valueText"), c.power->valueText},
            {QStringLiteral("arrow"), c.power->arrow},
            {QStringLiteral("arrowColor"), Tints::color(c.power->arrowTint)},
        };
    }
    std::optional<QVariantMap> capacity;
    if (c.capacity)
        capacity = barRow(*c.capacity);
    return {
        {QStringLiteral("hasBattery"), c.hasBattery},
        {QStringLiteral("noBatteryText"), c.noBatteryText},
        {QStringLiteral("accent"), Tints::color(c.accent)},
        {QStringLiteral("percentage"), c.percentage},
        {QStringLiteral("ringValue"), c.ringValue},
        {QStringLiteral("ringLabel"), c.ringLabel},
        {QStringLiteral("stateText"), c.stateText},
        {QStringLiteral("detailText"), qmlNullable(c.detailText)},
        {QStringLiteral("hasHealth"), c.hasHealth},
        {QStringLiteral("cycles"), barRow(c.cycles)},
        {QStringLiteral("capacity"), qmlNullable(capacity)},
        {QStringLiteral("power"), qmlNullable(power)},
        {QStringLiteral("powerTitle"), c.powerTitle},
        {QStringLiteral("chargeSteps"), steps},
        {QStringLiteral("chargeFlowIndex"), c.chargeFlowIndex},
        {QStringLiteral("healthCard"), c.healthCard.toVariant()},
        {QStringLiteral("temperatureCard"), c.temperatureCard.toVariant()},
    };
}

InsightStyle DetailPresenters::insightStyle(const QString& level) const
{
    const InsightCardLevel parsed = InsightCardLevels::fromName(level).value_or(InsightCardLevel::good);
    return {Tints::color(InsightCardLevels::valueTint(parsed)), InsightCardLevels::hasGlow(parsed)};
}

QVariantMap DetailPresenters::pageHeader(const QString& kind, const QString&) const
{
    const std::optional<DetailPanelKind> parsed = DetailPanelKinds::fromRawValue(kind);
    if (!parsed)
        return {{QStringLiteral("title"), QString()}, {QStringLiteral("icon"), QString()}};
    const DetailPanelPage page = DetailPanelPages::page(*parsed);
    return {{QStringLiteral("title"), t(page.title)}, {QStringLiteral("icon"), page.icon}};
}

QString DetailPresenters::percentInt(double fraction) const
{
    return DetailFormat::percentInt(fraction);
}

QVariantMap DetailPresenters::splitBytes(double bytes, const QString& style) const
{
    // QML numbers are reals: negative counts show as 0 anyway, and a count beyond the 64-bit
    // range is held at its edge.
    std::int64_t count = 0;
    if (std::isfinite(bytes) && bytes > 0)
        count =
            bytes >= 9223372036854775807.0 ? std::numeric_limits<std::int64_t>::max() : std::int64_t(bytes);
    const auto countStyle =
        style == QLatin1String("memory") ? platform::ByteCountStyle::memory : platform::ByteCountStyle::file;
    const DetailFormat::SplitBytes parts = DetailFormat::splitBytes(count, countStyle);
    return {{QStringLiteral("value"), parts.value}, {QStringLiteral("unit"), parts.unit}};
}

} // namespace zelvix
