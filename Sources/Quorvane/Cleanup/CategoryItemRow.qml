import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One item of an open smart-clean category: its selection circle, name (cut in the middle when
// long, whatever its script), size, and the reveal and preview buttons.
Item {
    id: root
    property cleanupItemRow item
    property string categoryId
    /// Whether the item is selected, as its category's row says.
    property bool selected
    /// The hub's view state.
    property DiskScanViewState hub
    readonly property DiskScanModel model: hub ? hub.model : null

    objectName: "itemRow"
    implicitHeight: row.implicitHeight + 5

    RowLayout {
        id: row
        x: 8
        y: 2.5
        width: parent.width - 16
        spacing: 8

        PlainButton {
            objectName: "itemSelection"
            onClicked: root.model.toggleItem(root.item.id, root.categoryId)
            SymbolIcon {
                name: CleanupPresenter.itemMark(root.selected)
                size: 11.5
                color: root.selected ? DashboardPalette.accent : Colors.withAlpha(SystemColors.secondaryLabel, 0.6)
            }
        }
        Text {
            objectName: "itemName"
            Layout.fillWidth: true
            text: root.item.label
            elide: Text.ElideMiddle
            maximumLineCount: 1
            // Names in right-to-left scripts stay in the row's reading order.
            horizontalAlignment: Text.AlignLeft
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: root.selected ? Font.Medium : Font.Normal
            color: root.selected ? SystemColors.primaryLabel : SystemColors.secondaryLabel
        }
        Item {
            implicitWidth: 4
        }
        Text {
            text: CleanupPresenter.bytes(root.item.sizeBytes, Texts.language)
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.secondaryLabel
        }
        SymbolButton {
            objectName: "revealButton"
            symbol: "folder"
            tooltip: Texts.text.spaceHogsActionRevealZone
            onClicked: root.hub.actions.revealItem(root.item.id)
        }
        SymbolButton {
            objectName: "previewButton"
            symbol: "eye"
            tooltip: Texts.text.fileActionQuickLook
            onClicked: root.hub.actions.previewItem(root.item.id)
        }
    }
}
