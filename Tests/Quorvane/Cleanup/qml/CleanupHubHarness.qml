import "qrc:/zelvix/qml/Cleanup"

// The cleanup hub over the test's junk scan and space-hog inspector, handed over as the
// context properties `diskScanModel` and `diskHogInspector`.
DiskScanView {
    model: diskScanModel
    hogInspector: diskHogInspector
}
