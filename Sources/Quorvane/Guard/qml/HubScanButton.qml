import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A section's rescan button: "arrow.clockwise" and its text on a faint capsule; while the scan
// runs a small spinner at 60 % of its size stands in its place, so no second scan can start.
Item {
    id: root
    property string text
    property bool loading: false
    signal clicked()

    implicitWidth: loading ? spinner.width : button.implicitWidth
    implicitHeight: Math.max(spinner.height, button.implicitHeight)

    SmallSpinner {
        id: spinner
        objectName: "scanSpinner"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.loading
        scale: 0.6
    }
    GuardCapsuleButton {
        id: button
        objectName: "scanButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.loading
        symbol: "arrow.clockwise"
        symbolSize: 8
        text: root.text
        textSize: 9
        weight: Font.DemiBold
        textColor: SystemColors.secondaryLabel
        fill: Qt.rgba(1, 1, 1, 0.05)
        borderColor: Qt.rgba(1, 1, 1, 0.1)
        borderWidth: 0.5
        horizontalPadding: 6
        verticalPadding: 3
        spacing: 3
        onClicked: root.clicked()
    }
}
