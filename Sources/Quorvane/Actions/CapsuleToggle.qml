import QtQuick
import Zelvix.DesignSystem

// The top-processes section's sort and limit buttons: a semibold 10-point label on a white
// capsule whose opacity and label colour say whether it is the selected one.
Item {
    id: root
    property string label
    property bool selected: false
    property color selectedTextColor: Qt.rgba(0, 0, 0, 0.85)
    property real selectedFill: 0.96
    signal clicked()

    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 6

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, root.selected ? root.selectedFill : 0.06)
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        font.pointSize: LiquidGlassTypography.size(10)
        font.weight: Font.DemiBold
        color: root.selected ? root.selectedTextColor : SystemColors.secondaryLabel
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
