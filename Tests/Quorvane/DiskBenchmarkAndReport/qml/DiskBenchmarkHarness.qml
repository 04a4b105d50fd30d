import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Care"

// The disk benchmark tab at the hub's width, over a screen model the test made.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 486
    height: 470
    DiskBenchmarkView {
        objectName: "diskBenchmark"
        anchors.fill: parent
        model: benchmarkModel
    }
}
