#pragma once

#include "BatteryHealthTileItem.h"
#include "DetailsToggleContent.h"
#include "HeroFigures.h"
#include "StatusCardPresenter.h"
#include "StatusCardUptime.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The dashboard column's rules as QML calls them (the `DashboardPresenters` singleton of the
/// "Zelvix" module): status card, hero row, battery-health tile and advice, details toggle
/// and bottom bar. Values come as the dashboard state published them; the rules are the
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
    Q_INVOKABLE zelvix::StatusCardUptime uptime(const QVariant& uptimeSeconds, const QString& language = {}) const;
    /// The three figures: free memory, free disk space, processor load.
    Q_INVOKABLE zelvix::HeroFigures heroFigures(const QVariant& memory, const QVariant& disk, const QVariant& cpu,
                                         const QString& language) const;
    Q_INVOKABLE QString junkPromptTitle(const QVariant& totalJunkBytes, const QString& language = {}) const;
    Q_INVOKABLE zelvix::BatteryHealthTileItem batteryHealth(const QVariant& health, const QString& language = {}) const;
    Q_INVOKABLE zelvix::DetailsToggleContent detailsToggle(bool showsDetails, const QString& language = {}) const;
};

} // namespace zelvix
