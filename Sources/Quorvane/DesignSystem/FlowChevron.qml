import QtQuick
import Zelvix.DesignSystem

// The chevron between two chips: accent when the step before it is done, faint otherwise.
// An active chevron breathes between scale 1 and 1.25 for as long as it is shown, if it was
// active when it came on screen; one that becomes active later only turns accent. Hidden, it
// does not breathe.
Item {
    id: root
    property bool active: false
    property bool pulse: false
    property real breath: 0

    implicitWidth: 11
    implicitHeight: 11
    scale: active && pulse ? 1 + 0.25 * breath : 1

    Component.onCompleted: if (active) pulse = true

    SequentialAnimation on breath {
        running: root.pulse && root.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 900; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 900; easing.type: Easing.InOutQuad }
    }

    SymbolIcon {
        anchors.fill: parent
        name: "chevron.right"
        size: 9
        color: root.active ? DashboardPalette.accent : Qt.rgba(1, 1, 1, 0.25)
        Behavior on color {
            ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
        }
    }
}
