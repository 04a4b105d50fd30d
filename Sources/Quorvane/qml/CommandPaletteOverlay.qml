import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The command palette's layer over the window: black at 45 % that closes it when tapped, and
// (until the palette arrives) a small card saying so. It scales from 0.95 and fades in.
Item {
    id: root
    signal dismiss()

    opacity: visible ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea {
            anchors.fill: parent
            onClicked: root.dismiss()
        }
    }

    WideStatusCard {
        anchors.centerIn: parent
        width: 320
        scale: root.visible ? 1 : 0.95
        Behavior on scale {
            NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
        }
        ComingLaterPlaceholder {
            width: parent.width
            title: "Paleta poleceń"
        }
    }
}
