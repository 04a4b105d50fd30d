import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A plain button drawn as a capsule: an optional symbol and a plain text (never a mnemonic
// control text, so " & " stays as written), in one colour, on a fill with an optional
// border. The padding and sizes are the design's per button.
PlainButton {
    id: root
    property string text
    property string symbol
    property real textSize: 10
    property real symbolSize: 9
    property int weight: Font.Bold
    property color textColor: "black"
    property color fill: "white"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real horizontalPadding: 10
    property real verticalPadding: 5
    property real spacing: 4
    /// Stretches the content across the width the layout gives.
    property bool centred: true

    opacity: enabled ? 1 : 0.45

    Rectangle {
        implicitWidth: row.implicitWidth + 2 * root.horizontalPadding
        implicitHeight: row.implicitHeight + 2 * root.verticalPadding
        radius: height / 2
        color: root.fill
        border.width: root.borderWidth
        border.color: root.borderColor

        RowLayout {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * root.horizontalPadding)
            spacing: root.spacing
            SymbolIcon {
                visible: root.symbol.length > 0
                name: root.symbol
                size: root.symbolSize
                color: root.textColor
            }
            Text {
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth)
                text: root.text
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(root.textSize)
                font.weight: root.weight
                color: root.textColor
                FullTextToolTip {}
            }
        }
    }
}
