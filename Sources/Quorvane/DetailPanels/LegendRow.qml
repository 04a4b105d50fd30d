import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One series of a chart's legend: a marker in the series' colour (an 8 pt dot, or a 3 × 22 pt
// pill with `isPill`) with a soft glow of that colour, beside the formatted value (15 pt
// semibold, white) over the series' name (12.5 pt, secondary).
Row {
    id: root
    property color color: DashboardPalette.accent
    property string label
    property string value
    /// The tall pill marker instead of the dot.
    property bool isPill: false

    spacing: 9

    Item {
        objectName: "legendMarker"
        anchors.verticalCenter: parent.verticalCenter
        width: root.isPill ? 3 : 8
        height: root.isPill ? 22 : 8

        SoftShadow {
            target: marker
            cornerRadius: marker.radius
            blur: 3
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.7)
        }
        Rectangle {
            id: marker
            anchors.fill: parent
            radius: width / 2
            color: root.color
        }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            objectName: "legendValue"
            text: root.value
            font.pointSize: LiquidGlassTypography.size(15)
            font.weight: Font.DemiBold
            color: "white"
        }
        Text {
            objectName: "legendLabel"
            text: root.label
            font.pointSize: LiquidGlassTypography.size(12.5)
            color: SystemColors.secondaryLabel
        }
    }
}
