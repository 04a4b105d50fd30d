import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One ping gauge: title, latency in its colour and the host it measured, outlined in the
// gauge's accent.
Rectangle {
    id: root
    property string title
    property string host
    property string latencyText
    property color latencyColor: SystemColors.secondaryLabel
    property color accent: SystemColors.blue

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: Colors.withAlpha(SystemColors.primaryLabel, 0.025)
    border.width: 1
    border.color: Colors.withAlpha(root.accent, 0.12)

    ColumnLayout {
        id: column
        x: 6
        y: 8
        width: root.width - 12
        spacing: 3
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(9)
            font.weight: Font.DemiBold
            color: SystemColors.secondaryLabel
        }
        Text {
            objectName: "latency"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.latencyText
            font.pointSize: LiquidGlassTypography.size(16)
            font.weight: Font.Black
            color: root.latencyColor
        }
        Text {
            objectName: "host"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: root.host
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: "monospace"
            font.pointSize: LiquidGlassTypography.size(8.5)
            color: SystemColors.secondaryLabel
        }
    }
}
