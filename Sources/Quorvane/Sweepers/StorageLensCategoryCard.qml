import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One category of the storage lens: a header with its colour, title and total that expands
// the card (one card at a time) to its largest items.
Item {
    id: card
    required property storageLensCard modelData
    property StorageLensScreenModel lens

    objectName: "categoryCard_" + modelData.id
    implicitHeight: content.implicitHeight + 20

    GlassCard {
        anchors.fill: parent
        cornerRadius: 11
        Item {}
    }

    ColumnLayout {
        id: content
        x: 10
        y: 10
        width: card.width - 20
        spacing: 6

        Item {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight
            RowLayout {
                id: header
                width: parent.width
                spacing: 8
                Rectangle {
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: SystemColors[card.modelData.color]
                }
                SymbolIcon {
                    Layout.preferredWidth: 14
                    name: card.modelData.icon
                    size: 11
                    color: SystemColors[card.modelData.color]
                }
                Text {
                    objectName: "categoryTitle"
                    Layout.fillWidth: true
                    text: card.modelData.title
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "categoryTotal"
                    text: card.modelData.totalText
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                SymbolIcon {
                    name: card.modelData.expanded ? "chevron.down" : "chevron.right"
                    size: 10
                    color: SystemColors.secondaryLabel
                }
            }
            MouseArea {
                objectName: "categoryHeader"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: card.lens.toggleCategory(card.modelData.id)
            }
        }

        Divider {
            visible: card.modelData.expanded && card.modelData.items.length > 0
            Layout.fillWidth: true
            color: Qt.rgba(1, 1, 1, 0.08)
        }
        ColumnLayout {
            objectName: "topItems"
            visible: card.modelData.expanded && card.modelData.items.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: 5
            Repeater {
                model: card.modelData.expanded ? card.modelData.items : []
                delegate: StorageLensItemRow {
                    required property storageLensItem modelData
                    Layout.fillWidth: true
                    item: modelData
                    parentTotal: card.modelData.totalBytes
                    accentColor: SystemColors[card.modelData.color]
                    lens: card.lens
                }
            }
        }
    }
}
