#pragma once

#include "GuardController.h"
#include "GuardIntegrityReportItem.h"
#include "SystemIntegrityReport.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The dashboard: the shields, the pending live alerts and the system's integrity. The integrity report is
/// its own, set by the controller's round of every extended module; the shields and alerts are the
/// controller's (the live watch raises them), forwarded under the same names.
class GuardDashboardScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen of the Guard controller")
    Q_PROPERTY(zelvix::GuardShieldStatusItem shieldStatus READ shieldStatus NOTIFY shieldStatusChanged)
    Q_PROPERTY(zelvix::GuardAlertList activeAlerts READ activeAlerts NOTIFY activeAlertsChanged)
    Q_PROPERTY(zelvix::GuardIntegrityReportItem systemIntegrityReport READ systemIntegrityReport NOTIFY
                   systemIntegrityReportChanged)

public:
    explicit GuardDashboardScreen(GuardController& controller);

    GuardShieldStatusItem shieldStatus() const { return m_controller.shieldStatusValue(); }
    GuardAlertList activeAlerts() const { return m_controller.activeAlertsValue(); }
    /// The system's integrity is this screen's own: set by the controller's round of every extended
    /// module, and by tests and captures staging a state.
    GuardIntegrityReportItem systemIntegrityReport() const { return GuardIntegrityReportItem(m_integrity); }
    const std::optional<SystemIntegrityReport>& systemIntegrityRecord() const { return m_integrity; }
    void setSystemIntegrityReport(std::optional<SystemIntegrityReport> report);

    Q_INVOKABLE void toggleShieldSwitch(zelvix::GuardController::Shield shield)
    {
        m_controller.toggleShieldSwitch(shield);
    }
    Q_INVOKABLE void quarantineAlert(const QString& alertId) { m_controller.quarantineAlert(alertId); }
    Q_INVOKABLE void dismissAlert(const QString& alertId) { m_controller.dismissAlert(alertId); }
    Q_INVOKABLE void dismissAllAlerts() { m_controller.dismissAllAlerts(); }

signals:
    void shieldStatusChanged();
    void activeAlertsChanged();
    void systemIntegrityReportChanged();

private:
    GuardController& m_controller;
    std::optional<SystemIntegrityReport> m_integrity;
};

} // namespace zelvix
