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
    property string name
    property string symbol
    property string sizeText
    property string dateText
    property string displayPath
    property bool selected
    signal toggle()
    signal reveal()
    signal open()
    signal preview()

    implicitHeight: row.implicitHeight + 16
    radius: 10
    color: "transparent"
    border.width: 1
    border.color: root.selected ? Colors.withAlpha(SystemColors.red, 0.4) : DashboardPalette.cardStroke

    RowLayout {
        id: row
        x: 8
        y: 8
        width: root.width - 16
        spacing: 8

        SymbolButton {
            objectName: "selectionToggle"
            symbol: root.selected ? "checkmark.circle.fill" : "circle"
            symbolSize: 12
            tint: root.selected ? SystemColors.red : SystemColors.secondaryLabel
            onClicked: root.toggle()
        }
        SymbolIcon {
            Layout.preferredWidth: 16
            name: root.symbol || "doc"
            size: 11
            color: Colors.withAlpha(DashboardPalette.accent, 0.85)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "fileName"
                Layout.fillWidth: true
                text: root.name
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
                    text: root.sizeText
                    font.pointSize: LiquidGlassTypography.size(10)
                    font.weight: Font.Bold
                    color: DashboardPalette.accent
                }
                RowLayout {
                    visible: root.dateText.length > 0
                    spacing: 2
                    SymbolIcon { name: "calendar"; size: 7.5; color: SystemColors.secondaryLabel }
                    Text {
                        objectName: "fileDate"
                        text: root.dateText
                        font.pointSize: LiquidGlassTypography.size(9)
                        color: SystemColors.secondaryLabel
                    }
                }
                Text {
                    objectName: "filePath"
                    // A path on this disk, as long as its owner made it.
                    readonly property bool elidable: true
                    Layout.fillWidth: true
                    text: root.displayPath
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
