import QtQuick
import QtQuick.Controls
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A card's small action: one symbol on a circle of `fill`, with its tooltip.
PlainButton {
    id: root
    property string symbol
    property color symbolColor: SystemColors.secondaryLabel
    property real symbolSize: 9
    property real padding: 3.5
    property color fill: Qt.rgba(1, 1, 1, 0.05)
    property string helpText

    ToolTip.visible: hovered && helpText.length > 0
    ToolTip.delay: 600
    ToolTip.text: helpText
    // A card replaced by a new list while its button is hovered is destroyed with the shared
    // tip's delay still running, and the tip would then open for a button that has no window.
    Component.onDestruction: ToolTip.hide()

    Rectangle {
        implicitWidth: root.symbolSize + 2 * root.padding + 2
        implicitHeight: implicitWidth
        radius: width / 2
        color: root.fill
        SymbolIcon {
            anchors.centerIn: parent
            name: root.symbol
            size: root.symbolSize
            color: root.symbolColor
        }
    }
}
