#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The overview's alert card as it draws (`GuardDashboardPresenter::alerts`): its header, the
/// alerts shown (`GuardDashboardAlertItem` values) and the text for the ones beyond them (empty:
/// none).
struct GuardDashboardAlertsItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardDashboardAlerts)
    Q_PROPERTY(QString header MEMBER header CONSTANT)
    Q_PROPERTY(QVariantList shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString moreText MEMBER moreText CONSTANT)

public:
    QString header;
    QVariantList shown;
    QString moreText;

    friend bool operator==(const GuardDashboardAlertsItem&, const GuardDashboardAlertsItem&) = default;
};

} // namespace zelvix
