#include "CardPresenters.h"

#include "BatteryCardPresenter.h"
#include "CPUCardPresenter.h"
#include "CardHeaderFitting.h"
#include "CardTexts.h"
#include "DashboardRecords.h"
#include "DiskCardPresenter.h"
#include "FanSectionPresenter.h"
#include "MemoryCardPresenter.h"
#include "QmlNullable.h"

#include <algorithm>
#include <cmath>

#include <limits>

namespace zelvix {
namespace {

std::optional<QString> presentText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

QVariantMap usageCard(const UsageCardContent& c)
{
    return {
        {QStringLiteral("accent"), Tints::color(c.accent)},
        {QStringLiteral("ringValue"), c.ringValue},
        {QStringLiteral("ringLabel"), c.ringLabel},
        {QStringLiteral("hasStats"), c.hasStats},
        {QStringLiteral("usedPercent"), c.usedPercent},
        {QStringLiteral("availableText"), c.availableText},
    };
}

} // namespace

CardPresenters::CardPresenters(QObject* parent) : QObject(parent) {}

QVariantMap CardPresenters::memoryCard(const QVariant& stats, const QString&) const
{
    return usageCard(MemoryCardPresenter::content(DashboardRecords::memory(stats)));
}

QVariantMap CardPresenters::cpuCard(const QVariant& stats, const QVariant& thermalLevel,
                                    const QVariant& temperatureCelsius, const QString&) const
{
    const CPUCardContent c =
        CPUCardPresenter::content(DashboardRecords::cpu(stats), DashboardRecords::thermalLevel(thermalLevel),
                                  DashboardRecords::number(temperatureCelsius));
    return {
        {QStringLiteral("accent"), Tints::color(c.accent)},
        {QStringLiteral("headerValue"), c.headerValue},
        {QStringLiteral("ringValue"), c.ringValue},
        {QStringLiteral("ringLabel"), qmlNullable(c.ringLabel)},
        {QStringLiteral("hasStats"), c.hasStats},
        {QStringLiteral("loadPercent"), c.loadPercent},
        {QStringLiteral("loadText"), c.loadText},
    };
}

QVariantMap CardPresenters::batteryCard(const QVariant& stats, const QString&) const
{
    const BatteryCardContent c = BatteryCardPresenter::content(DashboardRecords::battery(stats));
    return {
        {QStringLiteral("symbol"), c.symbol},
        {QStringLiteral("accent"), Tints::color(c.accent)},
        {QStringLiteral("statusText"), c.statusText},
        {QStringLiteral("ringValue"), c.ringValue},
        {QStringLiteral("ringLabel"), qmlNullable(c.ringLabel)},
        {QStringLiteral("hasBattery"), c.hasBattery},
        {QStringLiteral("percentage"), c.percentage},
    };
}

QVariantMap CardPresenters::diskCard(const QVariant& stats, const QString&) const
{
    return usageCard(DiskCardPresenter::content(DashboardRecords::disk(stats)));
}

QVariantMap CardPresenters::fanSection(const QVariant& fans, const QVariant& thermalLevel, double displayCeilingRPM,
                                       const QString&) const
{
    const FanSectionContent c = FanSectionPresenter::content(
        DashboardRecords::fans(fans), DashboardRecords::thermalLevel(thermalLevel), displayCeilingRPM);
    QVariantList rows;
    for (const FanRowContent& row : c.rows) {
        rows.append(QVariantMap{
            {QStringLiteral("name"), row.name},
            {QStringLiteral("rpm"), row.rpm},
            {QStringLiteral("rpmText"), row.rpmText},
            {QStringLiteral("fraction"), row.fraction},
        });
    }
    return {
        {QStringLiteral("isVisible"), c.isVisible},
        {QStringLiteral("title"), c.title},
        {QStringLiteral("color"), Tints::color(c.tint)},
        {QStringLiteral("badgeText"), c.badgeText},
        {QStringLiteral("rows"), rows},
    };
}

QString CardPresenters::rpmText(double rpm) const
{
    return FanSectionPresenter::rpmText(std::isfinite(rpm) ? std::llround(std::clamp(rpm, -9e18, 9e18)) : 0);
}

QVariantMap CardPresenters::cardHeader(const QString& title, const QVariant& trailingValue,
                                       const QVariant& actionTitle, bool isActionLoading,
                                       qreal rowWidth) const
{
    const CardHeaderTexts texts{title, presentText(trailingValue), presentText(actionTitle), isActionLoading};
    const CardHeaderFit fit = CardHeaderFitting::fit(texts, rowWidth, CardHeaderFitting::measure());
    return {
        {QStringLiteral("titlePoints"), fit.titlePoints},
        {QStringLiteral("trailingPoints"), fit.trailingPoints},
        {QStringLiteral("actionPoints"), fit.actionPoints},
        {QStringLiteral("titleElided"), fit.titleElided},
        {QStringLiteral("trailingElided"), fit.trailingElided},
        {QStringLiteral("trailingWidth"), fit.trailingWidth.value_or(std::numeric_limits<qreal>::infinity())},
    };
}

QString CardPresenters::roundedPercent(double percent) const
{
    return CardTexts::roundedPercent(percent);
}

QString CardPresenters::integerPercent(double value) const
{
    return CardTexts::integerPercent(value);
}

QVariantList CardPresenters::samples(const QVariant& history) const
{
    return DashboardRecords::samples(history);
}

} // namespace zelvix
