import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Care"

// The disk benchmark tab at the hub's width, over a screen model the test made.
Rectangle {
    id: harness
    required property DiskBenchmarkScreenModel benchmarkModel
    color: DashboardPalette.backgroundTop
    width: 486
    height: 470
    DiskBenchmarkView {
        objectName: "diskBenchmark"
        anchors.fill: parent
        model: harness.benchmarkModel
    }
}
