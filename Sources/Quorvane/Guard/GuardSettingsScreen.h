#pragma once

#include "GuardController.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the Guard controller gives the settings: the hardening posture and the reports. Every value and
/// operation is the controller's own under the same name, announced when the controller announces it; this
/// face keeps one screen's share of them together, so that no one object carries all six screens.
class GuardSettingsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen of the Guard controller")
    Q_PROPERTY(
        zelvix::GuardHardeningReportItem hardeningReport READ hardeningReport NOTIFY hardeningReportChanged)
    Q_PROPERTY(bool isLoadingHardening READ isLoadingHardening NOTIFY isLoadingHardeningChanged)

public:
    explicit GuardSettingsScreen(GuardController& controller);

    GuardHardeningReportItem hardeningReport() const { return m_controller.hardeningReportValue(); }
    bool isLoadingHardening() const { return m_controller.isLoadingHardeningValue(); }

    Q_INVOKABLE void refreshHardeningPosture() { m_controller.refreshHardeningPosture(); }
    Q_INVOKABLE void exportSecurityAuditReport() { m_controller.exportSecurityAuditReport(); }

signals:
    void hardeningReportChanged();
    void isLoadingHardeningChanged();

private:
    GuardController& m_controller;
};

} // namespace zelvix
