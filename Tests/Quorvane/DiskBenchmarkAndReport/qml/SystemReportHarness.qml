import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Care"

// The system report card over a state the test made.
Rectangle {
    id: harness
    required property SystemReportModalModel reportModel
    color: DashboardPalette.backgroundTop
    width: 540
    height: 480
    property int closeCount: 0
    SystemReportModalView {
        objectName: "reportCard"
        anchors.centerIn: parent
        model: harness.reportModel
        onClose: harness.closeCount += 1
    }
}
