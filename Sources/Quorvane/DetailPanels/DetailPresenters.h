#pragma once

#include "BatteryDetailPresenter.h"
#include "DashboardBatteryHealthItem.h"
#include "DashboardBatteryItem.h"
#include "details/InsightCardLevel.h"
#include "InsightStyle.h"
#include "details/ProcessRowLooks.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The detail pages' rules as QML calls them (the `DetailPresenters` singleton of the "Zelvix"
/// module). Pages pass the dashboard state's values as it publishes them (a value not read yet
/// is the default one, whose `available` is false) and get back values
/// of what to draw; the rules are the presenter functions, which tests reach directly. The
/// trailing `language` argument is not read: passing `Texts.language` redraws the texts when
/// the interface language changes. Main thread.
class DetailPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DetailPresenters(QObject* parent = nullptr);

    /// The battery page.
    Q_INVOKABLE zelvix::BatteryDetailContent batteryDetail(const zelvix::DashboardBatteryItem& battery,
                                                           const zelvix::DashboardBatteryHealthItem& batteryHealth,
                                                           const QString& language = {}) const;
    /// An insight card's look by its level.
    Q_INVOKABLE zelvix::InsightStyle insightStyle(zelvix::InsightCardLevels::Level level) const;
    Q_INVOKABLE QString percentInt(double fraction) const;
    /// A process row's status badge: its name (the badge item's object name) and its symbol.
    Q_INVOKABLE QString processBadgeName(zelvix::ProcessStatusBadges::Badge badge) const;
    Q_INVOKABLE QString processBadgeSymbol(zelvix::ProcessStatusBadges::Badge badge) const;
};

} // namespace zelvix
