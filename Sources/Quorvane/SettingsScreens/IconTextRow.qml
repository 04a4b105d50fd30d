import QtQuick
import Zelvix.DesignSystem
import "Tint.js" as Tint

// One explanatory row, as wide as its parent: a symbol in the accent colour in a 16 pt
// column, then its text, wrapping, aligned at their tops.
Item {
    id: root
    property string icon
    property string text

    width: parent ? parent.width : implicitWidth
    implicitWidth: 26 + label.implicitWidth
    implicitHeight: Math.max(symbol.height, label.implicitHeight)

    SymbolIcon {
        id: symbol
        x: (16 - width) / 2
        // The symbol sits on the first line of text.
        y: Math.max(0, (firstLine.height - height) / 2)
        name: root.icon
        size: 12
        color: DashboardPalette.accent
    }
    TextMetrics {
        id: firstLine
        font: label.font
        text: "Ag"
    }
    ScreenText {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: 26
        anchors.right: parent.right
        text: root.text
        points: 11.5
        color: Tint.faded(SystemColors.primaryLabel, 0.85)
    }
}
