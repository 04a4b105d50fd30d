#pragma once

#include "GuardController.h"
#include "GuardHardeningReportItem.h"
#include "HardeningAuditReport.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The Guard settings' share: the hardening posture, which it keeps and asks the engine for itself,
/// and the security report, the controller's (it reads every screen's answers). Main thread.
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

    GuardHardeningReportItem hardeningReport() const { return GuardHardeningReportItem(m_hardening); }
    bool isLoadingHardening() const { return m_isLoadingHardening; }
    /// The record, as C++ reads it (the audit report, tests).
    const std::optional<HardeningAuditReport>& hardeningRecord() const { return m_hardening; }

    /// Set and announced by the screen's audit, and by tests and captures staging a state.
    void setHardeningReport(std::optional<HardeningAuditReport> report);
    void setLoadingHardening(bool loading);

    /// Flag on, the engine asked, the answer shown, flag off; a failed audit keeps the last one.
    Q_INVOKABLE void refreshHardeningPosture();
    Q_INVOKABLE void exportSecurityAuditReport() { m_controller.exportSecurityAuditReport(); }

signals:
    void hardeningReportChanged();
    void isLoadingHardeningChanged();

private:
    GuardController& m_controller;
    std::optional<HardeningAuditReport> m_hardening;
    bool m_isLoadingHardening = false;
};

} // namespace zelvix
