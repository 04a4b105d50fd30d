import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// One item of the storage lens: its name and size, the buttons to open a folder, reveal the
// item and move it to the Trash, and a bar of its share of the parent's total.
Rectangle {
    id: row
    required property string itemId
    required property string name
    required property string sizeText
    required property double sizeBytes
    /// Only folders can be drilled into.
    required property bool isDirectory
    required property string icon
    property double parentTotal: 0
    property color accentColor: DashboardPalette.accent
    property StorageLensScreenModel lens

    objectName: "itemRow_" + name
    implicitHeight: content.implicitHeight + 7
    radius: 6
    color: Qt.rgba(1, 1, 1, 0.03)

    ColumnLayout {
        id: content
        x: 6
        y: 3.5
        width: row.width - 12
        spacing: 3
        RowLayout {
            Layout.fillWidth: true
            spacing: 7
            SymbolIcon {
                name: row.icon
                size: 11
                color: Colors.withAlpha(row.accentColor, 0.85)
            }
            Text {
                objectName: "itemName"
                Layout.fillWidth: true
                text: row.name
                elide: Text.ElideMiddle
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.Medium
                color: SystemColors.primaryLabel
            }
            Text {
                text: row.sizeText
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.DemiBold
                color: SystemColors.secondaryLabel
            }
            SymbolButton {
                objectName: "drillDownButton"
                visible: row.isDirectory
                symbol: "arrow.right.circle.fill"
                symbolSize: 12
                padding: 0
                tint: DashboardPalette.accent
                tooltip: Texts.text.storageLensDrillDownHelp
                onClicked: row.lens.folder.drillDown(row.itemId)
            }
            SymbolButton {
                objectName: "revealButton"
                symbol: "magnifyingglass.circle"
                symbolSize: 12
                padding: 0
                tooltip: Texts.text.showInFinder
                onClicked: row.lens.folder.reveal(row.itemId)
            }
            SymbolButton {
                objectName: "trashButton"
                symbol: "trash.circle"
                symbolSize: 12
                padding: 0
                tint: Colors.withAlpha(SystemColors.red, 0.8)
                tooltip: Texts.text.moveToTrash
                onClicked: row.lens.folder.askToTrash(row.itemId)
            }
        }
        Item {
            id: track
            Layout.fillWidth: true
            implicitHeight: 2.5
            Rectangle {
                objectName: "shareBar"
                width: row.lens.folder.shareBarWidth(row.sizeBytes, row.parentTotal, track.width)
                height: 2.5
                radius: 2
                color: Colors.withAlpha(row.accentColor, 0.4)
            }
        }
    }
}
