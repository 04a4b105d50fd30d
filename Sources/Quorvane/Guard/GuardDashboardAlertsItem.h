#pragma once

#include "GuardDashboardAlertItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The overview's alert card as it draws (`GuardDashboardPresenter::alerts`): its header, the
/// alerts shown (`GuardDashboardAlertItem`) and the text for the ones beyond them (empty:
/// none).
struct GuardDashboardAlertsItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardDashboardAlerts)
    Q_PROPERTY(QString header MEMBER header CONSTANT)
    Q_PROPERTY(QList<zelvix::GuardDashboardAlertItem> shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString moreText MEMBER moreText CONSTANT)

public:
    QString header;
    QList<GuardDashboardAlertItem> shown;
    QString moreText;

    friend bool operator==(const GuardDashboardAlertsItem&, const GuardDashboardAlertsItem&) = default;
};

} // namespace zelvix
