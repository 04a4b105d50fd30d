import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A counter of a section's summary: the symbol and the value in bold in the badge's colour and
// the label in small secondary type, on a rectangle of the colour at 8 % outlined at 20 %.
// `stacked` puts the label under the value.
Rectangle {
    id: root
    property string icon
    property string value
    property string label
    property color tint: DashboardPalette.accent
    property bool stacked: false

    implicitWidth: content.implicitWidth + 12
    implicitHeight: content.implicitHeight + 8
    radius: 6
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.08)
    border.width: stacked ? 0.5 : 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.2)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon
            size: 10
            color: root.tint
        }
        Grid {
            anchors.verticalCenter: parent.verticalCenter
            columns: root.stacked ? 1 : 2
            columnSpacing: 4
            Text {
                objectName: "statValue"
                textFormat: Text.PlainText
                text: root.value
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.Bold
                color: root.tint
            }
            Text {
                textFormat: Text.PlainText
                text: root.label
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(root.stacked ? 7.5 : 8.5)
                color: SystemColors.secondaryLabel
            }
        }
    }
}
