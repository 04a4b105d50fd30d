#pragma once

#include "BatteryHealthTileItem.h"
#include "DashboardBatteryHealthItem.h"
#include "DashboardCPUItem.h"
#include "DashboardDiskItem.h"
#include "DashboardMemoryItem.h"
#include "DetailsToggleContent.h"
#include "HeroFigures.h"
#include "StatusCardPresenter.h"
#include "StatusCardUptime.h"

#include <QColor>
#include <QObject>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The dashboard column's rules as QML calls them (the `DashboardPresenters` singleton of the
/// "Zelvix" module): status card, hero row, battery-health tile and advice, details toggle
/// and bottom bar. Values come as the dashboard state published them (records whose `available`
/// is false without a sample, figures as NaN without a reading); the rules are the
/// presenter functions (`StatusCardPresenter`, `HeroSummaryPresenter`, `DashboardPresenter`),
/// which tests reach directly. The trailing `language` argument makes a binding re-evaluate
/// when the interface language changes (the hero labels also depend on it). Main thread.
class DashboardPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DashboardPresenters(QObject* parent = nullptr);

    Q_INVOKABLE zelvix::StatusCardHeader statusHeader(bool helperInstalled, const QString& language = {}) const;
    Q_INVOKABLE QColor messageColor(bool lastActionWasError) const;
    Q_INVOKABLE zelvix::StatusCardUptime uptime(double uptimeSeconds, const QString& language = {}) const;
    /// The three figures: free memory, free disk space, processor load.
    Q_INVOKABLE zelvix::HeroFigures heroFigures(const zelvix::DashboardMemoryItem& memory,
                                                const zelvix::DashboardDiskItem& disk,
                                                const zelvix::DashboardCPUItem& cpu, const QString& language) const;
    /// The bottom bar's prompt for the junk the last scan found; NaN before a scan.
    Q_INVOKABLE QString junkPromptTitle(double totalJunkBytes, const QString& language = {}) const;
    Q_INVOKABLE zelvix::BatteryHealthTileItem batteryHealth(const zelvix::DashboardBatteryHealthItem& health,
                                                            const QString& language = {}) const;
    Q_INVOKABLE zelvix::DetailsToggleContent detailsToggle(bool showsDetails, const QString& language = {}) const;
};

} // namespace zelvix
