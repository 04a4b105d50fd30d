import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The busiest disk readers and writers of the newest process sample: name, bytes read and
// bytes written. The rows only show.
Column {
    id: root
    /// { pid, name, readText, writeText }
    property list<diskIORow> rows
    spacing: 8

    RowLayout {
        width: root.width
        Text {
            Layout.fillWidth: true
            text: Texts.text.diskIOProcessesTitle
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(13)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
        SymbolIcon {
            name: "arrow.triangle.swap"
            size: 11
            color: SystemColors.secondaryLabel
        }
    }
    GlassCard {
        width: root.width
        cornerRadius: 12
        Column {
            id: list
            padding: 10
            spacing: 6
            // Counted, not listed: a new sample updates the entries on screen instead of
            // building them again.
            Repeater {
                objectName: "ioRows"
                model: root.rows.length
                delegate: RowLayout {
                    id: ioRow
                    required property int index
                    readonly property diskIORow modelData: root.rows[index] ?? root.rows[0] // qmllint disable unqualified
                    width: parent.width - 20
                    spacing: 8
                    Item {
                        implicitWidth: 16
                        implicitHeight: 16
                        SymbolIcon { anchors.centerIn: parent; name: "cpu"; size: 12; color: SystemColors.secondaryLabel }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: ioRow.modelData.name
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pointSize: LiquidGlassTypography.size(12)
                        font.weight: Font.Medium
                        color: SystemColors.primaryLabel
                    }
                    Row {
                        spacing: 2
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.down"; size: 9; color: SystemColors.cyan }
                        Text { text: ioRow.modelData.readText; font.pointSize: LiquidGlassTypography.size(11); color: SystemColors.secondaryLabel }
                    }
                    Row {
                        spacing: 2
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.up"; size: 9; color: SystemColors.orange }
                        Text { text: ioRow.modelData.writeText; font.pointSize: LiquidGlassTypography.size(11); color: SystemColors.secondaryLabel }
                    }
                }
            }
        }
    }
}
