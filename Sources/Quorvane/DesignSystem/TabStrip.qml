import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem

// The segmented tab bar. `items` holds `TabStripItem`s (tab, icon, title); an item is selected
// when its tab equals `selection`. A click writes the item's tab into `selection`; the highlight,
// shadow and label colours spring (snappy) to their new values. Every label stays whole and
// clear of its neighbours in any language: the items' widths, the titles' size and whether the
// symbols show follow `DesignGeometry.tabStrip.tabStripFit`; a title cut as a last resort shows its
// full text as the tooltip.
Rectangle {
    id: root
    property list<tabStripItem> items
    property int selection

    readonly property tabStripFit fit: DesignGeometry.tabStrip.tabStripFit(items, Math.max(0, width - 8))

    Layout.fillWidth: true
    implicitWidth: DesignGeometry.tabStrip.tabStripNaturalWidth(items) + 8
    implicitHeight: row.implicitHeight + 8
    radius: 13
    color: Qt.rgba(1, 1, 1, 0.06)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.1)

    Row {
        id: row
        x: 4
        y: 4
        spacing: 3

        Repeater {
            // By count, so that new titles (another language) redraw the items instead of
            // making new ones.
            model: root.items.length
            delegate: Item {
                id: tabItem
                required property int index
                readonly property tabStripItem item: root.items[tabItem.index]  // qmllint disable unqualified
                readonly property bool selected: tabItem.item.tab === root.selection  // qmllint disable unqualified

                objectName: "tab" + index
                width: root.fit.itemWidths[index] ?? 0  // qmllint disable unqualified
                implicitHeight: label.implicitHeight + 14
                height: implicitHeight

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
                    objectName: "label"
                    anchors.centerIn: parent
                    spacing: 5
                    property color tint: tabItem.selected ? Qt.rgba(0, 0, 0, 0.85) : Qt.rgba(1, 1, 1, 0.55)
                    Behavior on tint {
                        ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
                    }
                    SymbolIcon {
                        objectName: "icon"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.fit.showsIcons  // qmllint disable unqualified
                        name: tabItem.item.icon
                        size: 11
                        color: label.tint
                    }
                    Text {
                        id: title
                        objectName: "title"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, root.fit.titleWidths[tabItem.index] ?? 0)  // qmllint disable unqualified
                        text: tabItem.item.title
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(root.fit.titlePoints)  // qmllint disable unqualified
                        font.weight: Font.DemiBold
                        color: label.tint
                        FullTextToolTip {}
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.selection = tabItem.item.tab  // qmllint disable unqualified
                }
            }
        }
    }
}
