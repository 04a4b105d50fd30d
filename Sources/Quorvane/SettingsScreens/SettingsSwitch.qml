import QtQuick
import Zelvix.DesignSystem

// A switch without a label. It shows `checked` and asks for the other value through
// `toggled`; the owner stores it, and the switch follows the store. Dimmed and inert while
// disabled.
Item {
    id: root
    property bool checked
    signal toggled(bool value)

    implicitWidth: 32
    implicitHeight: 18
    opacity: enabled ? 1 : 0.4

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.checked ? DashboardPalette.accent : Qt.rgba(1, 1, 1, 0.16)
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.14)
        Behavior on color { ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }
    }
    Rectangle {
        width: root.height - 4
        height: width
        radius: width / 2
        y: 2
        x: root.checked ? root.width - width - 2 : 2
        color: "white"
        Behavior on x { NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled(!root.checked)
    }
}
