#pragma once

#include "BatteryCardPresenter.h"
#include "CPUCardPresenter.h"
#include "CardHeaderFitting.h"
#include "DashboardBatteryItem.h"
#include "DashboardCPUItem.h"
#include "DashboardDiskItem.h"
#include "DashboardFanItem.h"
#include "DashboardMemoryItem.h"
#include "FanSectionPresenter.h"
#include "UsageCardContent.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The dashboard cards' rules as QML calls them (the `CardPresenters` singleton of the
/// "Zelvix" module). Each card passes the dashboard state's record as it is published (a value
/// whose `available` is false before the first sample; the thermal level as its case name, a
/// temperature as NaN without a reading) and gets back what to draw as a value type; the rules
/// themselves are the presenter functions
/// (`MemoryCardPresenter`, ...), which tests reach directly. The trailing `language`
/// argument is not read: passing `Texts.language` makes a binding re-evaluate, and so
/// redraw its texts, when the interface language changes. Main thread.
class CardPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CardPresenters(QObject* parent = nullptr);

    Q_INVOKABLE zelvix::UsageCardContent memoryCard(const zelvix::DashboardMemoryItem& stats,
                                                    const QString& language = {}) const;
    Q_INVOKABLE zelvix::CPUCardContent cpuCard(const zelvix::DashboardCPUItem& stats, const QString& thermalLevel,
                                               double temperatureCelsius, const QString& language = {}) const;
    Q_INVOKABLE zelvix::BatteryCardContent batteryCard(const zelvix::DashboardBatteryItem& stats,
                                                       const QString& language = {}) const;
    Q_INVOKABLE zelvix::UsageCardContent diskCard(const zelvix::DashboardDiskItem& stats,
                                                  const QString& language = {}) const;

    /// The fan card for the fan readings, the thermal level and the speed that fills a bar.
    Q_INVOKABLE zelvix::FanSectionContent fanSection(const QList<zelvix::DashboardFanItem>& fans,
                                                     const QString& thermalLevel, double displayCeilingRPM,
                                                     const QString& language = {}) const;
    /// "%lld RPM" of a speed.
    Q_INVOKABLE QString rpmText(double rpm) const;
    /// How the card header's texts are drawn in a row `rowWidth` wide (`CardHeaderFitting`); an
    /// empty trailing value or action title is absent.
    Q_INVOKABLE zelvix::CardHeaderFit cardHeader(const QString& title, const QString& trailingValue,
                                                 const QString& actionTitle, bool isActionLoading,
                                                 qreal rowWidth) const;

    /// "%.0f%%" of a percentage.
    Q_INVOKABLE QString roundedPercent(double percent) const;
    /// The integer part of a value and "%".
    Q_INVOKABLE QString integerPercent(double value) const;
};

} // namespace zelvix
