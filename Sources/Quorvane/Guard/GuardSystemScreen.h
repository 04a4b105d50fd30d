#pragma once

#include "GuardController.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the Guard controller gives the privacy hub's system group: libraries, profiles, downloads,
/// ransomware, extensions, root rights. Every value and operation is the controller's own under the same
/// name, announced when the controller announces it; this face keeps one screen's share of them together,
/// so that no one object carries all six screens.
class GuardSystemScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen of the Guard controller")
    Q_PROPERTY(
        zelvix::GuardDylibAuditItem dylibAuditResult READ dylibAuditResult NOTIFY dylibAuditResultChanged)
    Q_PROPERTY(bool isLoadingDylibs READ isLoadingDylibs NOTIFY isLoadingDylibsChanged)
    Q_PROPERTY(
        zelvix::GuardProfilesReportItem profilesReport READ profilesReport NOTIFY profilesReportChanged)
    Q_PROPERTY(bool isLoadingProfiles READ isLoadingProfiles NOTIFY isLoadingProfilesChanged)
    Q_PROPERTY(zelvix::GuardQuarantineAuditList quarantineAuditItems READ quarantineAuditItems NOTIFY
                   quarantineAuditItemsChanged)
    Q_PROPERTY(zelvix::GuardRansomwareAuditItem ransomwareAuditResult READ ransomwareAuditResult NOTIFY
                   ransomwareAuditResultChanged)
    Q_PROPERTY(zelvix::GuardSystemExtensionsItem systemExtensionsReport READ systemExtensionsReport NOTIFY
                   systemExtensionsReportChanged)
    Q_PROPERTY(zelvix::GuardSudoersReportItem sudoersReport READ sudoersReport NOTIFY sudoersReportChanged)

public:
    explicit GuardSystemScreen(GuardController& controller);

    GuardDylibAuditItem dylibAuditResult() const { return m_controller.dylibAuditResultValue(); }
    bool isLoadingDylibs() const { return m_controller.isLoadingDylibsValue(); }
    GuardProfilesReportItem profilesReport() const { return m_controller.profilesReportValue(); }
    bool isLoadingProfiles() const { return m_controller.isLoadingProfilesValue(); }
    GuardQuarantineAuditList quarantineAuditItems() const { return m_controller.quarantineAuditItemsValue(); }
    GuardRansomwareAuditItem ransomwareAuditResult() const
    {
        return m_controller.ransomwareAuditResultValue();
    }
    GuardSystemExtensionsItem systemExtensionsReport() const
    {
        return m_controller.systemExtensionsReportValue();
    }
    GuardSudoersReportItem sudoersReport() const { return m_controller.sudoersReportValue(); }

    Q_INVOKABLE void refreshDylibAudit() { m_controller.refreshDylibAudit(); }
    Q_INVOKABLE void refreshQuarantineAudit() { m_controller.refreshQuarantineAudit(); }
    Q_INVOKABLE void runRansomwareCheck() { m_controller.runRansomwareCheck(); }
    Q_INVOKABLE void refreshSystemExtensions() { m_controller.refreshSystemExtensions(); }
    Q_INVOKABLE void refreshSudoersAudit() { m_controller.refreshSudoersAudit(); }
    Q_INVOKABLE void refreshGuardUltraModules() { m_controller.refreshGuardUltraModules(); }

signals:
    void dylibAuditResultChanged();
    void isLoadingDylibsChanged();
    void profilesReportChanged();
    void isLoadingProfilesChanged();
    void quarantineAuditItemsChanged();
    void ransomwareAuditResultChanged();
    void systemExtensionsReportChanged();
    void sudoersReportChanged();

private:
    GuardController& m_controller;
};

} // namespace zelvix
