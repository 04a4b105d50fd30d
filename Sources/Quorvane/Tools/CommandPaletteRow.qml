import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One action of the command palette: icon tile, title and subtitle, badge; accent-filled while
// highlighted. A title too long for the row is drawn smaller (down to 10 pt), and as a last
// resort cut at its end, showing in full as the tooltip.
Rectangle {
    id: root
    property commandPaletteRowItem action
    property bool isSelected: false
    signal clicked()

    implicitHeight: row.implicitHeight + 14
    radius: 8
    color: isSelected ? DashboardPalette.accent : "transparent"

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        spacing: 10

        Rectangle {
            implicitWidth: 28
            implicitHeight: 28
            radius: 6
            color: root.isSelected ? DashboardPalette.accent : Colors.withAlpha(SystemColors.primaryLabel, 0.06)
            SymbolIcon {
                anchors.centerIn: parent
                name: root.action.icon
                size: 12
                color: root.isSelected ? "white" : SystemColors.primaryLabel
            }
        }
        // A column, not a layout: the description's second line shows only when the height
        // follows the wrapped text, which a layout does not do for a width it set itself.
        Column {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "title"
                width: parent.width
                text: root.action.title
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(DesignGeometry.labelFit(text, width, 12, Font.DemiBold).points)
                font.weight: Font.DemiBold
                color: root.isSelected ? "white" : SystemColors.primaryLabel
                FullTextToolTip {}
            }
            Text {
                width: parent.width
                text: root.action.subtitle
                // A description the product writes: a second line rather than a cut.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(10)
                color: root.isSelected ? Qt.rgba(1, 1, 1, 0.8) : SystemColors.secondaryLabel
            }
        }
        Rectangle {
            visible: root.action.badgeText !== ""
            implicitWidth: badge.implicitWidth + 12
            implicitHeight: badge.implicitHeight + 4
            radius: 4
            color: root.isSelected ? Qt.rgba(1, 1, 1, 0.2) : Colors.withAlpha(SystemColors.primaryLabel, 0.05)
            Text {
                id: badge
                anchors.centerIn: parent
                text: root.action.badgeText
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(9)
                font.weight: Font.Bold
                color: root.isSelected ? "white" : SystemColors.secondaryLabel
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
