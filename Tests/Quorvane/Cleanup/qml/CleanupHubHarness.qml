import Zelvix
import "qrc:/zelvix/qml/Cleanup"

// The cleanup hub over the test's junk scan and space-hog inspector, handed over as the
// harness's typed properties `diskScanModel` and `diskHogInspector`.
DiskScanView {
    id: harness
    required property DiskScanModel diskScanModel
    required property DiskHogInspector diskHogInspector
    model: harness.diskScanModel
    hogInspector: harness.diskHogInspector
}
