import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A list filter's capsule: bold and drawn in `tint` while selected, plain otherwise, with a
// thin outline inside its edge.
PlainButton {
    id: root
    property string title
    property bool selected: false
    property color tint: SystemColors.purple
    property real textPoints: 10.5

    Rectangle {
        implicitWidth: label.implicitWidth + 18
        implicitHeight: label.implicitHeight + 7
        radius: height / 2
        color: root.selected ? Colors.withAlpha(root.tint, 0.22) : Qt.rgba(1, 1, 1, 0.04)
        border.width: 1
        border.color: root.selected ? Colors.withAlpha(root.tint, 0.6) : Qt.rgba(1, 1, 1, 0.08)
        Text {
            id: label
            anchors.centerIn: parent
            text: root.title
            font.pointSize: LiquidGlassTypography.size(root.textPoints)
            font.weight: root.selected ? Font.Bold : Font.Medium
            color: root.selected ? root.tint : SystemColors.primaryLabel
        }
    }
}
