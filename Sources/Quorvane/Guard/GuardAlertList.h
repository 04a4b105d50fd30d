#pragma once

#include "RealTimeSecurityAlert.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The pending live alerts as QML holds them, in the controller's order; the presenters pick
/// what shows.
class GuardAlertList
{
    Q_GADGET
    QML_VALUE_TYPE(guardAlertList)
    Q_PROPERTY(int count READ count)

public:
    GuardAlertList() = default;
    explicit GuardAlertList(QList<RealTimeSecurityAlert> alerts) : m_alerts(std::move(alerts)) {}

    const QList<RealTimeSecurityAlert>& records() const { return m_alerts; }
    int count() const { return int(m_alerts.size()); }

    friend bool operator==(const GuardAlertList&, const GuardAlertList&) = default;

private:
    QList<RealTimeSecurityAlert> m_alerts;
};

} // namespace zelvix
