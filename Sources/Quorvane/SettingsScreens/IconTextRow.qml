import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "Tint.js" as Tint

// One explanatory row: a symbol in the accent colour in a 16 pt column, then its text,
// wrapping, aligned at their tops.
RowLayout {
    id: root
    property string icon
    property string text

    Layout.fillWidth: true
    spacing: 10

    Item {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 16
        implicitHeight: symbol.height
        SymbolIcon {
            id: symbol
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.icon
            size: 12
            color: DashboardPalette.accent
        }
    }
    ScreenText {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: root.text
        points: 11.5
        color: Tint.faded(SystemColors.primaryLabel, 0.85)
    }
}
