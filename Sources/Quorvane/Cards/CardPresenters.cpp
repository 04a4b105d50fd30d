/*
 * Adapts calls from QML to the card presenters, which hold the actual rules. Each card method
 * unwraps the published item into an optional record or reading, converts the thermal level from
 * its name where one is needed, and returns the presenter's content by value. The methods are
 * const and keep no state between calls, so a result depends on the arguments and on what the
 * presenters look up, such as translated texts.
 */
#include "CardPresenters.h"

#include "BatteryCardPresenter.h"
#include "CPUCardPresenter.h"
#include "CardHeaderFitting.h"
#include "dashboard/CardTexts.h"
#include "DashboardValues.h"
#include "DiskCardPresenter.h"
#include "FanSectionPresenter.h"
#include "MemoryCardPresenter.h"

#include <algorithm>
#include <cmath>

namespace zelvix {
namespace {

// QML passes an empty string for a missing text. Turning it into an absent value matters for the
// layout, as a present but empty trailing value would still take 11 of the row's width for its
// spacing and margin.
std::optional<QString> presentText(const QString& value)
{
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

CardPresenters::CardPresenters(QObject* parent) : QObject(parent) {}

UsageCardContent CardPresenters::memoryCard(const DashboardMemoryItem& stats, const QString&) const
{
    return MemoryCardPresenter::content(stats.optionalRecord());
}

CPUCardContent CardPresenters::cpuCard(const DashboardCPUItem& stats, const QString& thermalLevel,
                                       double temperatureCelsius, const QString&) const
{
    return CPUCardPresenter::content(stats.optionalRecord(), DashboardValues::thermalLevelNamed(thermalLevel),
                                     DashboardValues::reading(temperatureCelsius));
}

BatteryCardContent CardPresenters::batteryCard(const DashboardBatteryItem& stats, const QString&) const
{
    return BatteryCardPresenter::content(stats.optionalRecord());
}

UsageCardContent CardPresenters::diskCard(const DashboardDiskItem& stats, const QString&) const
{
    return DiskCardPresenter::content(stats.optionalRecord());
}

FanSectionContent CardPresenters::fanSection(const QList<DashboardFanItem>& fans, const QString& thermalLevel,
                                             double displayCeilingRPM, const QString&) const
{
    // The rows keep the order of the list, since the records are appended one by one.
    std::vector<FanReading> readings;
    readings.reserve(std::size_t(fans.size()));
    for (const DashboardFanItem& fan : fans)
        readings.push_back(fan.record());
    return FanSectionPresenter::content(readings, DashboardValues::thermalLevelNamed(thermalLevel), displayCeilingRPM);
}

QString CardPresenters::rpmText(double rpm) const
{
    // The clamp keeps the rounded value inside the 64-bit range, whose upper end is about 9.22e18;
    // llround has no defined result beyond it. NaN and both infinities become 0, and 1234.5
    // becomes 1235.
    return FanSectionPresenter::rpmText(std::isfinite(rpm) ? std::llround(std::clamp(rpm, -9e18, 9e18)) : 0);
}

CardHeaderFit CardPresenters::cardHeader(const QString& title, const QString& trailingValue,
                                         const QString& actionTitle, bool isActionLoading,
                                         qreal rowWidth) const
{
    const CardHeaderTexts texts{title, presentText(trailingValue), presentText(actionTitle), isActionLoading};
    return CardHeaderFitting::fit(texts, rowWidth, CardHeaderFitting::measure());
}

QString CardPresenters::roundedPercent(double percent) const
{
    return CardTexts::roundedPercent(percent);
}

QString CardPresenters::integerPercent(double value) const
{
    return CardTexts::integerPercent(value);
}

} // namespace zelvix
