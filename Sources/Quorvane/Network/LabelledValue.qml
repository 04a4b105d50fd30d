import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A small label over its value, as the Wi-Fi card lines them up.
ColumnLayout {
    id: root
    property string label
    property string value
    property bool valueBold: false
    property color valueColor: SystemColors.primaryLabel

    spacing: 1
    Text {
        text: root.label
        font.pointSize: LiquidGlassTypography.size(8.5)
        color: SystemColors.secondaryLabel
    }
    Text {
        objectName: "value"
        textFormat: Text.PlainText
        text: root.value
        font.pointSize: LiquidGlassTypography.size(10)
        font.weight: root.valueBold ? Font.Bold : Font.Medium
        color: root.valueColor
    }
}
