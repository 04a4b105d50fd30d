import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// The segmented tab bar. `items` holds { tab, icon, title } entries; an item is selected when
// its tab equals `selection`. A click writes the item's tab into `selection`; the highlight,
// shadow and label colours spring (snappy) to their new values.
Rectangle {
    id: root
    property var items: []
    property var selection

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 8
    implicitHeight: row.implicitHeight + 8
    radius: 13
    color: Qt.rgba(1, 1, 1, 0.06)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.1)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 4
        spacing: 3

        Repeater {
            model: root.items
            delegate: Item {
                id: tabItem
                required property var modelData
                required property int index
                readonly property bool selected: modelData.tab === root.selection

                objectName: "tab" + index
                Layout.fillWidth: true
                Layout.preferredWidth: (row.width - row.spacing * (root.items.length - 1)) / Math.max(1, root.items.length)
                implicitWidth: label.implicitWidth + 12
                implicitHeight: label.implicitHeight + 14

                SoftShadow {
                    target: highlight
                    cornerRadius: 9
                    blur: 6
                    offsetY: 2
                    color: Qt.rgba(0, 0, 0, tabItem.selected ? 0.22 : 0)
                    Behavior on color {
                        ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
                    }
                }
                Rectangle {
                    id: highlight
                    anchors.fill: parent
                    radius: 9
                    color: Qt.rgba(1, 1, 1, tabItem.selected ? 0.96 : 0.001)
                    Behavior on color {
                        ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
                    }
                }
                Row {
                    id: label
                    anchors.centerIn: parent
                    spacing: 5
                    property color tint: tabItem.selected ? Qt.rgba(0, 0, 0, 0.85) : Qt.rgba(1, 1, 1, 0.55)
                    Behavior on tint {
                        ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
                    }
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: tabItem.modelData.icon
                        size: 11
                        color: label.tint
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tabItem.modelData.title
                        maximumLineCount: 1
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        font.weight: Font.DemiBold
                        color: label.tint
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.selection = tabItem.modelData.tab
                }
            }
        }
    }
}
