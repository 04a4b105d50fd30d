import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// Three equal capsule buttons, one per mode, and below them the selected mode's description
// with its symbol. The buttons stay active while a batch runs: a change applies to the next.
ColumnLayout {
    id: root
    /// One map per mode: mode, title, description, symbol.
    property var modes: []
    /// The selected mode's case name.
    property string selected
    signal chosen(string mode)

    readonly property var selectedEntry: {
        for (let i = 0; i < modes.length; ++i) {
            if (modes[i].mode === selected)
                return modes[i]
        }
        return null
    }

    Layout.fillWidth: true
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: root.modes
            delegate: Rectangle {
                id: capsule
                required property var modelData
                readonly property bool isSelected: modelData.mode === root.selected
                objectName: "shredderMode_" + modelData.mode
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: modeTitle.implicitHeight + 12
                radius: height / 2
                color: isSelected ? Colors.withAlpha(DashboardPalette.accent, 0.2) : Qt.rgba(1, 1, 1, 0.05)
                border.width: 1
                border.color: isSelected ? DashboardPalette.accent : "transparent"
                Behavior on color { ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }

                Text {
                    id: modeTitle
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    text: capsule.modelData.title
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: capsule.isSelected ? Font.DemiBold : Font.Normal
                    color: capsule.isSelected ? DashboardPalette.accent : SystemColors.secondaryLabel
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.chosen(capsule.modelData.mode)
                }
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: descriptionRow.implicitHeight + 14
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.04)
        visible: root.selectedEntry !== null

        RowLayout {
            id: descriptionRow
            anchors.fill: parent
            anchors.margins: 7
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 8
            SymbolIcon {
                objectName: "shredderModeSymbol"
                name: root.selectedEntry ? root.selectedEntry.symbol : ""
                size: 14
                color: DashboardPalette.accent
            }
            Text {
                objectName: "shredderModeDescription"
                Layout.fillWidth: true
                text: root.selectedEntry ? root.selectedEntry.description : ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.secondaryLabel
            }
        }
    }
}
