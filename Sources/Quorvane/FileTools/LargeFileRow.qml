import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// One large file: its selection toggle, its kind's symbol, its name, size, date and path, and
// its three actions. Outlined in red while selected; only the toggle changes the selection.
Rectangle {
    id: root
    /// The file's map: id, name, symbol, sizeText, dateText, displayPath, selected.
    property var file: ({})
    signal toggle()
    signal reveal()
    signal open()
    signal preview()

    implicitHeight: row.implicitHeight + 16
    radius: 10
    color: "transparent"
    border.width: 1
    border.color: root.file.selected ? Colors.withAlpha(SystemColors.red, 0.4) : DashboardPalette.cardStroke

    RowLayout {
        id: row
        x: 8
        y: 8
        width: root.width - 16
        spacing: 8

        SymbolButton {
            objectName: "selectionToggle"
            symbol: root.file.selected ? "checkmark.circle.fill" : "circle"
            symbolSize: 12
            tint: root.file.selected ? SystemColors.red : SystemColors.secondaryLabel
            onClicked: root.toggle()
        }
        SymbolIcon {
            Layout.preferredWidth: 16
            name: root.file.symbol || "doc"
            size: 11
            color: Colors.withAlpha(DashboardPalette.accent, 0.85)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "fileName"
                Layout.fillWidth: true
                text: root.file.name || ""
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(11.5)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    text: root.file.sizeText || ""
                    font.pointSize: LiquidGlassTypography.size(10)
                    font.weight: Font.Bold
                    color: DashboardPalette.accent
                }
                RowLayout {
                    visible: (root.file.dateText || "").length > 0
                    spacing: 2
                    SymbolIcon { name: "calendar"; size: 7.5; color: SystemColors.secondaryLabel }
                    Text {
                        objectName: "fileDate"
                        text: root.file.dateText || ""
                        font.pointSize: LiquidGlassTypography.size(9)
                        color: SystemColors.secondaryLabel
                    }
                }
                Text {
                    objectName: "filePath"
                    // A path on this disk, as long as its owner made it.
                    readonly property bool elidable: true
                    Layout.fillWidth: true
                    text: root.file.displayPath || ""
                    elide: Text.ElideLeft
                    maximumLineCount: 1
                    font.pointSize: LiquidGlassTypography.size(9)
                    color: Colors.withAlpha(SystemColors.secondaryLabel, 0.8)
                }
            }
        }
        Item { Layout.minimumWidth: 4 }
        FileActionButtons {
            symbolSize: 11
            onReveal: root.reveal()
            onOpen: root.open()
            onPreview: root.preview()
        }
    }
}
