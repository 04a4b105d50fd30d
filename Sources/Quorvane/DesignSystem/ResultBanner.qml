import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "Colors.js" as Colors

// A small tinted result pill: a check mark and one line of text on a capsule of the tint at 0.14.
Rectangle {
    id: root
    property string text
    property color tint: SystemColors.green

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: Colors.withAlpha(tint, 0.14)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 5

        SymbolIcon { name: "checkmark.circle.fill"; size: 10; color: root.tint }
        Text {
            Layout.fillWidth: true
            text: root.text
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(10.5)
            font.weight: Font.DemiBold
            color: root.tint
        }
    }
}
