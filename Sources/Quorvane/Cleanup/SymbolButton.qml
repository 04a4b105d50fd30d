import QtQuick
import QtQuick.Controls
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A plain button showing one symbol, padded on every side (the whole padded square answers to
// clicks), with an optional tooltip.
PlainButton {
    id: root
    property string symbol
    property real symbolSize: 10
    property color tint: SystemColors.secondaryLabel
    property real padding: 3
    property string tooltip: ""

    ToolTip.visible: tooltip.length > 0 && hovered
    ToolTip.delay: 600
    ToolTip.text: tooltip

    Item {
        implicitWidth: icon.implicitWidth + 2 * root.padding
        implicitHeight: icon.implicitHeight + 2 * root.padding
        SymbolIcon {
            id: icon
            anchors.centerIn: parent
            name: root.symbol
            size: root.symbolSize
            color: root.tint
        }
    }
}
