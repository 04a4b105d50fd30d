import QtQuick
import Zelvix.DesignSystem

// The chevron between two chips: accent when the step before it is done, faint otherwise.
// An active chevron breathes between scale 1 and 1.25 a few times when it comes on screen, if
// it was active then, and rests at 1 after: a breath without end would have the window draw
// frames for as long as the page stays open with nothing changing. One that becomes active
// later only turns accent. Hidden, it does not breathe.
Item {
    id: root
    property bool active: false
    property bool pulse: false
    property real breath: 0
    /// How many breaths it takes on coming on screen.
    readonly property int breaths: 3

    implicitWidth: 11
    implicitHeight: 11
    scale: active && pulse ? 1 + 0.25 * breath : 1

    Component.onCompleted: if (active) pulse = true

    SequentialAnimation on breath {
        running: root.pulse && root.visible
        loops: root.breaths
        onFinished: root.pulse = false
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
