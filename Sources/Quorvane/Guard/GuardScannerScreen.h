#pragma once

#include "GuardController.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the Guard controller gives the scanner: the scans, their progress and the latest session, and the
/// persistence baseline. Every value and operation is the controller's own under the same name, announced
/// when the controller announces it; this face keeps one screen's share of them together, so that no one
/// object carries all six screens.
class GuardScannerScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen of the Guard controller")
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(zelvix::GuardScanProgressItem scanProgress READ scanProgress NOTIFY scanProgressChanged)
    Q_PROPERTY(zelvix::GuardSessionItem latestSession READ latestSession NOTIFY latestSessionChanged)
    Q_PROPERTY(zelvix::GuardBaselineItem activeBaseline READ activeBaseline NOTIFY activeBaselineChanged)
    Q_PROPERTY(zelvix::GuardDiffReportItem baselineDiffReport READ baselineDiffReport NOTIFY
                   baselineDiffReportChanged)
    Q_PROPERTY(bool isProcessingBaseline READ isProcessingBaseline NOTIFY isProcessingBaselineChanged)

public:
    explicit GuardScannerScreen(GuardController& controller);

    bool isScanning() const { return m_controller.isScanningValue(); }
    GuardScanProgressItem scanProgress() const { return m_controller.scanProgressValue(); }
    GuardSessionItem latestSession() const { return m_controller.latestSessionValue(); }
    GuardBaselineItem activeBaseline() const { return m_controller.activeBaselineValue(); }
    GuardDiffReportItem baselineDiffReport() const { return m_controller.baselineDiffReportValue(); }
    bool isProcessingBaseline() const { return m_controller.isProcessingBaselineValue(); }

    Q_INVOKABLE void startQuickScan() { m_controller.startQuickScan(); }
    Q_INVOKABLE void startDeepScan() { m_controller.startDeepScan(); }
    Q_INVOKABLE void startFullDriveScan() { m_controller.startFullDriveScan(); }
    Q_INVOKABLE void promptCustomScanFolder() { m_controller.promptCustomScanFolder(); }
    Q_INVOKABLE void cancelScan() { m_controller.cancelScan(); }
    Q_INVOKABLE void createBaselineSnapshot() { m_controller.createBaselineSnapshot(); }
    Q_INVOKABLE void compareAgainstBaseline() { m_controller.compareAgainstBaseline(); }
    Q_INVOKABLE void clearBaselineSnapshot() { m_controller.clearBaselineSnapshot(); }

signals:
    void isScanningChanged();
    void scanProgressChanged();
    void latestSessionChanged();
    void activeBaselineChanged();
    void baselineDiffReportChanged();
    void isProcessingBaselineChanged();

private:
    GuardController& m_controller;
};

} // namespace zelvix
