import QtQuick
import Zelvix.DesignSystem
import "Colors.js" as Colors

// An outlined capsule button in the tint. While loading it shows only a small spinner and
// ignores clicks; its border stays.
PlainButton {
    id: root
    property string title
    property color tint: DashboardPalette.accent
    property bool isLoading: false
    signal action()

    enabled: !isLoading
    onClicked: root.action()

    Item {
        implicitWidth: (root.isLoading ? spinner.implicitWidth : titleText.implicitWidth) + 20
        implicitHeight: Math.max(spinner.implicitHeight, titleText.implicitHeight) + 10

        Text {
            id: titleText
            anchors.centerIn: parent
            visible: !root.isLoading
            text: root.title
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.DemiBold
            color: root.tint
        }
        SmallSpinner {
            id: spinner
            objectName: "spinner"
            anchors.centerIn: parent
            visible: root.isLoading
            color: root.tint
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "transparent"
            border.width: 1
            border.color: Colors.withAlpha(root.tint, 0.5)
        }
    }
}
