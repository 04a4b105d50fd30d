import QtQuick
import QtQuick.Controls
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One of the hub header's small round buttons: a symbol on a faint circle, or on an accent
// circle while `on`, with its help text as the tooltip.
PlainButton {
    id: root
    property string symbol
    property bool on: false
    property string helpText

    ToolTip.visible: hovered && helpText.length > 0
    ToolTip.delay: 600
    ToolTip.text: helpText

    Rectangle {
        implicitWidth: 11 * 1.2 + 10
        implicitHeight: implicitWidth
        radius: width / 2
        color: root.on ? Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g, DashboardPalette.accent.b, 0.2)
                       : Qt.rgba(1, 1, 1, 0.05)
        Behavior on color {
            ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
        }
        SymbolIcon {
            anchors.centerIn: parent
            name: root.symbol
            size: 11
            color: root.on ? DashboardPalette.accent : SystemColors.secondaryLabel
        }
    }
}
