import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One informing tile of the system caches card: a symbol and a title over the tool it stands
// for, in small monospaced type. It does nothing when clicked.
Rectangle {
    id: root
    property string icon
    property string title
    property string subtitle

    implicitWidth: content.implicitWidth + 14
    implicitHeight: content.implicitHeight + 14
    radius: 8
    color: Qt.rgba(1, 1, 1, 0.02)
    border.width: 0.5
    border.color: DashboardPalette.cardStroke

    ColumnLayout {
        id: content
        x: 7
        y: 7
        width: root.width - 14
        spacing: 2

        RowLayout {
            spacing: 4
            SymbolIcon {
                name: root.icon
                size: 9
                color: DashboardPalette.accent
            }
            Text {
                Layout.fillWidth: true
                text: root.title
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(10)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.subtitle
            elide: Text.ElideRight
            font.family: "monospace"
            font.pointSize: LiquidGlassTypography.size(8)
            color: SystemColors.secondaryLabel
        }
    }
}
