import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A text button on a capsule: the label padded (`horizontalPadding`, `verticalPadding`), drawn
// in `ink` on `fill` with an optional inner border. Without a fill and border it is the label
// alone, as the plain cancel buttons are.
PlainButton {
    id: root
    property string title
    property real textPoints: 12
    property int weight: Font.DemiBold
    property color ink: SystemColors.primaryLabel
    property color fill: "transparent"
    property color stroke: "transparent"
    property real horizontalPadding: 14
    property real verticalPadding: 7
    /// A symbol before the title, or none.
    property string symbol: ""
    property real symbolSize: 10

    Item {
        implicitWidth: content.implicitWidth + 2 * root.horizontalPadding
        implicitHeight: content.implicitHeight + 2 * root.verticalPadding
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: root.fill
            border.width: root.stroke.a > 0 ? 1 : 0
            border.color: root.stroke
        }
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.symbol.length > 0
                name: root.symbol
                size: root.symbolSize
                color: root.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(root.textPoints)
                font.weight: root.weight
                color: root.ink
            }
        }
    }
}
