#include "CardPresenters.h"

#include "BatteryCardPresenter.h"
#include "CPUCardPresenter.h"
#include "CardHeaderFitting.h"
#include "CardTexts.h"
#include "DashboardRecords.h"
#include "DiskCardPresenter.h"
#include "FanSectionPresenter.h"
#include "MemoryCardPresenter.h"

#include <algorithm>
#include <cmath>

namespace zelvix {
namespace {

std::optional<QString> presentText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

CardPresenters::CardPresenters(QObject* parent) : QObject(parent) {}

UsageCardContent CardPresenters::memoryCard(const QVariant& stats, const QString&) const
{
    return MemoryCardPresenter::content(DashboardRecords::memory(stats));
}

CPUCardContent CardPresenters::cpuCard(const QVariant& stats, const QVariant& thermalLevel,
                                       const QVariant& temperatureCelsius, const QString&) const
{
    return CPUCardPresenter::content(DashboardRecords::cpu(stats), DashboardRecords::thermalLevel(thermalLevel),
                                     DashboardRecords::number(temperatureCelsius));
}

BatteryCardContent CardPresenters::batteryCard(const QVariant& stats, const QString&) const
{
    return BatteryCardPresenter::content(DashboardRecords::battery(stats));
}

UsageCardContent CardPresenters::diskCard(const QVariant& stats, const QString&) const
{
    return DiskCardPresenter::content(DashboardRecords::disk(stats));
}

FanSectionContent CardPresenters::fanSection(const QVariant& fans, const QVariant& thermalLevel,
                                             double displayCeilingRPM, const QString&) const
{
    return FanSectionPresenter::content(DashboardRecords::fans(fans), DashboardRecords::thermalLevel(thermalLevel),
                                        displayCeilingRPM);
}

QString CardPresenters::rpmText(double rpm) const
{
    return FanSectionPresenter::rpmText(std::isfinite(rpm) ? std::llround(std::clamp(rpm, -9e18, 9e18)) : 0);
}

CardHeaderFit CardPresenters::cardHeader(const QString& title, const QVariant& trailingValue,
                                         const QVariant& actionTitle, bool isActionLoading,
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
