import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One figure of the battery-health grid: a tinted symbol square, a small title and the value.
Rectangle {
    id: root
    property string icon
    property color accent: SystemColors.blue
    property string title
    property string value

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: Colors.withAlpha(SystemColors.primaryLabel, 0.025)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 10
        Rectangle {
            implicitWidth: 24
            implicitHeight: 24
            radius: 6
            color: Colors.withAlpha(root.accent, 0.12)
            SymbolIcon {
                anchors.centerIn: parent
                name: root.icon
                size: 14
                color: root.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                text: root.title
                font.pointSize: LiquidGlassTypography.size(9)
                color: SystemColors.secondaryLabel
            }
            Text {
                objectName: "value"
                text: root.value
                font.pointSize: LiquidGlassTypography.size(12)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
        }
    }
}
