import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The card's wide action: a symbol and a bold white text on a rounded fill.
PlainButton {
    id: root
    property string symbol
    property string text
    property color fill: DashboardPalette.accent

    Rectangle {
        implicitHeight: label.implicitHeight + 16
        implicitWidth: label.implicitWidth + 24
        radius: 8
        color: root.hovered ? Qt.lighter(root.fill, 1.08) : root.fill

        RowLayout {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 16)
            spacing: 6
            SymbolIcon {
                name: root.symbol
                size: 12
                color: "white"
            }
            Text {
                Layout.fillWidth: true
                text: root.text
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(12)
                font.weight: Font.Bold
                color: "white"
            }
        }
    }
}
