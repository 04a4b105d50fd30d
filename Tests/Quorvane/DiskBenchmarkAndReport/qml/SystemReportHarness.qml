import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Care"

// The system report card over a state the test made.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 540
    height: 480
    property int closeCount: 0
    SystemReportModalView {
        objectName: "reportCard"
        anchors.centerIn: parent
        model: reportModel
        onClose: parent.closeCount += 1
    }
}
