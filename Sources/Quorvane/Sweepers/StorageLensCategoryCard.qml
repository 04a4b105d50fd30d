import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One category of the storage lens: a header with its colour, title and total that expands
// the card (one card at a time) to its largest items.
Item {
    id: card
    required property string cardId
    required property string title
    required property string icon
    /// Its category's colour.
    required property color tintColor
    required property string totalText
    required property double totalBytes
    /// The one card open to its items.
    required property bool expanded
    /// Its largest items.
    required property list<storageLensItem> items
    property StorageLensScreenModel lens

    objectName: "categoryCard_" + cardId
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
                    color: card.tintColor
                }
                SymbolIcon {
                    Layout.preferredWidth: 14
                    name: card.icon
                    size: 11
                    color: card.tintColor
                }
                Text {
                    objectName: "categoryTitle"
                    Layout.fillWidth: true
                    text: card.title
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "categoryTotal"
                    text: card.totalText
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                SymbolIcon {
                    name: card.expanded ? "chevron.down" : "chevron.right"
                    size: 10
                    color: SystemColors.secondaryLabel
                }
            }
            MouseArea {
                objectName: "categoryHeader"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: card.lens.toggleCategory(card.cardId)
            }
        }

        Divider {
            visible: card.expanded && card.items.length > 0
            Layout.fillWidth: true
            color: Qt.rgba(1, 1, 1, 0.08)
        }
        // A positioner holds the items: they come and go as the card opens and the scan
        // goes on, and Qt 6.4's layouts read a row the Repeater has freed (a crash under X11).
        Column {
            objectName: "topItems"
            visible: card.expanded && card.items.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: 5
            Repeater {
                model: card.expanded ? card.items : []
                delegate: StorageLensItemRow {
                    required property storageLensItem modelData
                    width: parent ? parent.width : 0
                    itemId: modelData.itemId
                    name: modelData.name
                    sizeText: modelData.sizeText
                    sizeBytes: modelData.sizeBytes
                    isDirectory: modelData.isDirectory
                    icon: modelData.icon
                    parentTotal: card.totalBytes // qmllint disable unqualified
                    accentColor: card.tintColor // qmllint disable unqualified
                    lens: card.lens // qmllint disable unqualified
                }
            }
        }
    }
}
