#pragma once

#include "BatteryDetailPresenter.h"
#include "DashboardBatteryHealthItem.h"
#include "DashboardBatteryItem.h"
#include "InsightStyle.h"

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
    /// An insight card's look by level name; an unknown name reads as "good".
    Q_INVOKABLE zelvix::InsightStyle insightStyle(const QString& level) const;
    Q_INVOKABLE QString percentInt(double fraction) const;
};

} // namespace zelvix
