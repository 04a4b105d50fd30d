/*
 * Passes six change signals of the controller on, signal to signal, so bindings on this object
 * read the controller's value again as soon as it announces a change.
 */
#include "GuardScannerScreen.h"

namespace zelvix {

// The controller becomes the QObject parent and deletes this object with itself, which keeps the
// stored reference from outliving it.
GuardScannerScreen::GuardScannerScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    connect(&controller, &GuardController::isScanningChanged, this, &GuardScannerScreen::isScanningChanged);
    connect(&controller, &GuardController::scanProgressChanged, this,
            &GuardScannerScreen::scanProgressChanged);
    connect(&controller, &GuardController::latestSessionChanged, this,
            &GuardScannerScreen::latestSessionChanged);
    connect(&controller, &GuardController::activeBaselineChanged, this,
            &GuardScannerScreen::activeBaselineChanged);
    connect(&controller, &GuardController::baselineDiffReportChanged, this,
            &GuardScannerScreen::baselineDiffReportChanged);
    connect(&controller, &GuardController::isProcessingBaselineChanged, this,
            &GuardScannerScreen::isProcessingBaselineChanged);
}

} // namespace zelvix
