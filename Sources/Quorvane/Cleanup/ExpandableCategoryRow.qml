pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One smart-clean category: its selection box, badge, title and subtitle, size and item count,
// and the chevron that opens the list of its first items (with an overflow line beyond them).
Item {
    id: root
    // One row of the hub's `categoryRows`: the category, its check box, which of its shown
    // items are selected and whether it is open. A click changes only the roles it touches.
    required property smartCleanCategoryRow row
    required property selectionMark mark
    required property list<string> selectedItemIDs
    required property bool isExpanded
    /// The hub's view state.
    property DiskScanViewState hub
    readonly property DiskScanModel model: hub ? hub.model : null

    readonly property bool hasItems: row.itemCount > 0
    readonly property bool open: hasItems && isExpanded

    implicitHeight: column.implicitHeight + 4

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: root.open ? Colors.withAlpha(DashboardPalette.accent, 0.4) : DashboardPalette.cardStroke
    }

    Column {
        id: column
        y: 2
        width: parent.width
        spacing: 4

        // Header.
        Item {
            width: parent.width
            implicitHeight: header.implicitHeight + 8
            RowLayout {
                id: header
                x: 6
                y: 4
                width: parent.width - 12
                spacing: 10

                PlainButton {
                    objectName: "selectionBox"
                    onClicked: root.model.toggleCategory(root.row.id)
                    SymbolIcon {
                        objectName: "selectionMark"
                        name: root.mark.symbol
                        size: 15
                        color: root.mark.accent ? DashboardPalette.accent : SystemColors.secondaryLabel
                    }
                }
                IconBadge {
                    systemImage: root.row.icon
                    tint: SystemColors.orange
                    size: 26
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text[root.row.titleKey] || ""
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(12.5)
                        font.weight: Font.Medium
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text[root.row.subtitleKey] || ""
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        color: SystemColors.secondaryLabel
                    }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    spacing: 1
                    Text {
                        objectName: "categorySize"
                        Layout.alignment: Qt.AlignRight
                        text: CleanupPresenter.bytes(root.row.sizeBytes, Texts.language)
                        font.pointSize: LiquidGlassTypography.size(12)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        objectName: "itemCount"
                        Layout.alignment: Qt.AlignRight
                        text: CleanupPresenter.itemCountText(root.row.itemCount, Texts.language)
                        font.pointSize: LiquidGlassTypography.size(10)
                        color: SystemColors.secondaryLabel
                    }
                }
                SymbolButton {
                    objectName: "chevron"
                    visible: root.hasItems
                    symbol: root.open ? "chevron.up" : "chevron.down"
                    symbolSize: 10.5
                    padding: 4
                    onClicked: root.hub.toggleExpanded(root.row.id)
                }
            }
        }

        // The open list: a divider, the first item rows and the overflow line.
        Rectangle {
            objectName: "itemList"
            visible: root.open
            width: parent.width
            implicitHeight: items.implicitHeight + 4
            height: visible ? implicitHeight : 0
            radius: 8
            clip: true
            color: Qt.rgba(1, 1, 1, 0.02)

            Column {
                id: items
                width: parent.width
                spacing: 3
                Item {
                    width: parent.width
                    height: 5
                    Divider {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 1
                        color: Qt.rgba(1, 1, 1, 0.06)
                    }
                }
                Repeater {
                    model: root.open ? root.row.items : []
                    delegate: CategoryItemRow {
                        required property cleanupItemRow modelData
                        width: items.width
                        item: modelData
                        categoryId: root.row.id
                        selected: root.selectedItemIDs.indexOf(modelData.id) >= 0
                        hub: root.hub
                    }
                }
                Text {
                    objectName: "overflowLine"
                    visible: root.row.overflowText.length > 0
                    leftPadding: 8
                    topPadding: 2
                    text: root.row.overflowText
                    font.pointSize: LiquidGlassTypography.size(9.5)
                    color: SystemColors.secondaryLabel
                }
            }
        }
    }
}
