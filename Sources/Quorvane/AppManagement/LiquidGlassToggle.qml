import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The switch of a login item: it only ever turns off. Turning it off slides the knob left and
// calls `disabled`; once off it takes no more clicks.
PlainButton {
    id: root
    property bool isOn: true
    signal disabled()

    enabled: isOn
    onClicked: {
        isOn = false
        disabled()
    }

    Rectangle {
        implicitWidth: 34
        implicitHeight: 19
        radius: height / 2
        color: root.isOn ? Colors.withAlpha(DashboardPalette.accent, 0.85) : Qt.rgba(1, 1, 1, 0.10)
        border.width: 0.5
        border.color: root.isOn ? Qt.rgba(1, 1, 1, 0.50) : Qt.rgba(1, 1, 1, 0.16)

        Rectangle {
            width: 13
            height: 13
            radius: 6.5
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
            x: (parent.width - width) / 2 + (root.isOn ? 9 : -9)
            Behavior on x { SpringAnimation { spring: 6; damping: 0.82 } }
        }
    }
}
