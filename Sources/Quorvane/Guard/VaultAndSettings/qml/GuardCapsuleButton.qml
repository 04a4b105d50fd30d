import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A small capsule button of the Guard settings: a symbol and a label in one tint, on a fill
// with a thin border, without platform chrome.
PlainButton {
    id: root
    property string icon
    property string text
    property color tint
    property color fill
    property color stroke
    property int weight: Font.Medium
    property real horizontalPadding: 8
    property real verticalPadding: 4

    Rectangle {
        implicitWidth: row.implicitWidth + 2 * root.horizontalPadding
        implicitHeight: row.implicitHeight + 2 * root.verticalPadding
        radius: height / 2
        color: root.hovered ? Qt.lighter(root.fill, 1.1) : root.fill
        border.width: 0.5
        border.color: root.stroke
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon {
                name: root.icon
                size: 9
                color: root.tint
            }
            Text {
                text: root.text
                font.pointSize: LiquidGlassTypography.size(9.5)
                font.weight: root.weight
                color: root.tint
            }
        }
    }
}
