import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One tab of the uninstaller: its symbol and title on a capsule, accented while current.
PlainButton {
    id: root
    property string title
    property string symbol
    property bool current: false

    Rectangle {
        implicitWidth: label.implicitWidth + 16
        implicitHeight: label.implicitHeight + 8
        radius: height / 2
        color: root.current ? Colors.withAlpha(DashboardPalette.accent, 0.22) : Qt.rgba(1, 1, 1, 0.06)
        border.width: 1
        border.color: root.current ? Colors.withAlpha(DashboardPalette.accent, 0.65) : Qt.rgba(1, 1, 1, 0.10)
        RowLayout {
            id: label
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon {
                name: root.symbol
                size: 9.5
                color: root.current ? DashboardPalette.accent : SystemColors.secondaryLabel
            }
            Text {
                text: root.title
                textFormat: Text.PlainText
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: root.current ? Font.DemiBold : Font.Normal
                color: root.current ? DashboardPalette.accent : SystemColors.secondaryLabel
            }
        }
    }
}
