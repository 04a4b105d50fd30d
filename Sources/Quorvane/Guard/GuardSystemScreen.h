#pragma once

#include "ConfigurationProfilesReport.h"
#include "DylibAuditResult.h"
#include "GuardController.h"
#include "GuardDylibAuditItem.h"
#include "GuardProfilesReportItem.h"
#include "GuardQuarantineAuditList.h"
#include "GuardRansomwareAuditItem.h"
#include "GuardSudoersReportItem.h"
#include "GuardSystemExtensionsItem.h"
#include "QuarantineAuditItem.h"
#include "RansomwareThreatItem.h"
#include "SudoersIntegrityReport.h"
#include "SystemExtensionsReport.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zelvix {

/// The privacy hub's system group: libraries, profiles, downloads, ransomware, extensions, root
/// rights. It keeps their last answers and asks the engine for them itself; of the controller it
/// takes the engine, the module's message and the shared "Guard ultra" loading flag. Main thread.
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

    GuardDylibAuditItem dylibAuditResult() const { return GuardDylibAuditItem(m_dylibAudit); }
    bool isLoadingDylibs() const { return m_isLoadingDylibs; }
    GuardProfilesReportItem profilesReport() const { return GuardProfilesReportItem(m_profiles); }
    bool isLoadingProfiles() const { return m_isLoadingProfiles; }
    GuardQuarantineAuditList quarantineAuditItems() const { return GuardQuarantineAuditList(m_quarantineAudit); }
    GuardRansomwareAuditItem ransomwareAuditResult() const { return GuardRansomwareAuditItem(m_ransomware); }
    GuardSystemExtensionsItem systemExtensionsReport() const
    {
        return GuardSystemExtensionsItem(m_systemExtensions);
    }
    GuardSudoersReportItem sudoersReport() const { return GuardSudoersReportItem(m_sudoers); }

    // The records, as C++ reads them (the audit report, tests).
    const std::optional<DylibAuditResult>& dylibAuditRecord() const { return m_dylibAudit; }
    const std::optional<ConfigurationProfilesReport>& profilesRecord() const { return m_profiles; }
    const QList<QuarantineAuditItem>& quarantineAuditRecords() const { return m_quarantineAudit; }
    const std::optional<RansomwareAuditResult>& ransomwareRecord() const { return m_ransomware; }
    const std::optional<SystemExtensionsAuditReport>& systemExtensionsRecord() const { return m_systemExtensions; }
    const std::optional<SudoersIntegrityReport>& sudoersRecord() const { return m_sudoers; }

    /// Each value set and announced: by the screen's own audits, by the controller's round of
    /// every extended module, and by tests and captures staging a state.
    void setDylibAuditResult(std::optional<DylibAuditResult> result);
    void setLoadingDylibs(bool loading);
    void setProfilesReport(std::optional<ConfigurationProfilesReport> report);
    void setLoadingProfiles(bool loading);
    void setQuarantineAuditItems(QList<QuarantineAuditItem> items);
    void setRansomwareAuditResult(std::optional<RansomwareAuditResult> result);
    void setSystemExtensionsReport(std::optional<SystemExtensionsAuditReport> report);
    void setSudoersReport(std::optional<SudoersIntegrityReport> report);

    Q_INVOKABLE void refreshDylibAudit();
    /// Run once at the controller's start: its section has no button.
    void refreshProfilesAudit();
    Q_INVOKABLE void refreshQuarantineAudit();
    /// Tells the module's message when indicators were found.
    Q_INVOKABLE void runRansomwareCheck();
    Q_INVOKABLE void refreshSystemExtensions();
    Q_INVOKABLE void refreshSudoersAudit();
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
    /// The flag on, the engine asked, the answer published, the flag off, then `after` with the
    /// answer; a failed call publishes nothing.
    template <typename T, typename Operation, typename Publish, typename After>
    void runAudit(std::function<void(bool)> flag, Operation operation, Publish publish, After after);
    std::function<void(bool)> guardUltraFlag();

    GuardController& m_controller;
    std::optional<DylibAuditResult> m_dylibAudit;
    bool m_isLoadingDylibs = false;
    std::optional<ConfigurationProfilesReport> m_profiles;
    bool m_isLoadingProfiles = false;
    QList<QuarantineAuditItem> m_quarantineAudit;
    std::optional<RansomwareAuditResult> m_ransomware;
    std::optional<SystemExtensionsAuditReport> m_systemExtensions;
    std::optional<SudoersIntegrityReport> m_sudoers;
};

} // namespace zelvix
