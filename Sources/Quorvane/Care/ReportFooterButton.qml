import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A footer button of the system report card: a symbol and a title on a rounded fill.
PlainButton {
    id: root
    property string symbol
    property string title
    property color fill
    property color textColor
    property bool bold: false

    opacity: enabled ? 1 : 0.45

    Rectangle {
        implicitWidth: row.implicitWidth + 20
        implicitHeight: row.implicitHeight + 10
        radius: 6
        color: root.fill
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                size: 11
                color: root.textColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: root.bold ? Font.DemiBold : Font.Medium
                color: root.textColor
            }
        }
    }
}
