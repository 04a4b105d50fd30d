import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One maintenance job: badge, title, and a spinner while it runs (else a chevron). The whole
// row is the hit area; a tap while loading is ignored. Hovering outlines it at once. A title
// too long for the row is drawn smaller (down to 10 pt), and as a last resort cut at its end,
// showing in full as the tooltip.
Item {
    id: root
    property string icon
    property color tint: DashboardPalette.accent
    property string title
    property bool isLoading: false
    property bool isHovering: false
    signal action()

    implicitWidth: row.implicitWidth + 12
    implicitHeight: row.implicitHeight + 12

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 6
        spacing: 10

        IconBadge {
            systemImage: root.icon
            tint: root.tint
            size: 26
        }
        Text {
            objectName: "title"
            Layout.fillWidth: true
            text: root.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(DesignGeometry.labelFit(text, width, 12.5, Font.Normal).points)
            color: SystemColors.primaryLabel
            FullTextToolTip {}
        }
        Item {
            implicitWidth: 16
            implicitHeight: 16
            SmallSpinner {
                objectName: "spinner"
                anchors.centerIn: parent
                visible: root.isLoading
            }
            SymbolIcon {
                objectName: "chevron"
                anchors.centerIn: parent
                visible: !root.isLoading
                name: "chevron.right"
                size: 10
                color: SystemColors.secondaryLabel
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: root.isHovering ? DashboardPalette.cardStroke : "transparent"
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: root.isHovering = true
        onExited: root.isHovering = false
        onClicked: {
            if (!root.isLoading)
                root.action()
        }
    }
}
