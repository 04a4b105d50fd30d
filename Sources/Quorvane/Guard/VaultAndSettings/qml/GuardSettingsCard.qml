import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One card of the Guard settings: a symbol and a bold title over a rounded panel that holds
// the card's rows, stacked with the spacing the card asks for. Fills its parent's width.
ColumnLayout {
    id: root
    property string title
    property string icon
    /// Space between the panel's rows.
    property real rowSpacing: 8
    default property alias rows: panelRows.data

    spacing: 8

    RowLayout {
        spacing: 5
        SymbolIcon {
            name: root.icon
            size: 10
            color: DashboardPalette.accent
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(12)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: panelRows.implicitHeight + 20
        radius: 10
        color: DashboardPalette.cardFill
        border.width: 1
        border.color: DashboardPalette.cardStroke

        ColumnLayout {
            id: panelRows
            x: 10
            y: 10
            width: parent.width - 20
            spacing: root.rowSpacing
        }
    }
}
