import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One category pill of the extensions screen: its symbol and "Label (count)", in the accent
// colour on a tinted capsule while chosen.
PlainButton {
    id: root
    property string title
    property string symbol
    property bool selected: false

    Rectangle {
        implicitWidth: label.implicitWidth + 16
        implicitHeight: label.implicitHeight + 8
        radius: height / 2
        color: root.selected ? Colors.withAlpha(DashboardPalette.accent, 0.22) : Qt.rgba(1, 1, 1, 0.05)
        border.width: 0.5
        border.color: root.selected ? Colors.withAlpha(DashboardPalette.accent, 0.65) : Qt.rgba(1, 1, 1, 0.08)
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                size: 9.5
                color: root.selected ? DashboardPalette.accent : SystemColors.secondaryLabel
            }
            Text {
                objectName: "pillTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: root.selected ? Font.DemiBold : Font.Normal
                color: root.selected ? DashboardPalette.accent : SystemColors.secondaryLabel
            }
        }
    }
}
