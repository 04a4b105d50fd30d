import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One chip of the findings' filter bar: a dot and "label (n)" in the chip's colour while
// selected, grey otherwise.
PlainButton {
    id: root
    /// One chip of `GuardFindingsListModel.chips`.
    property guardFilterChip chip
    readonly property bool selected: chip.isSelected

    Rectangle {
        implicitWidth: row.implicitWidth + 14
        implicitHeight: row.implicitHeight + 7
        radius: height / 2
        color: root.selected ? Colors.withAlpha(root.chip.color, 0.12) : Qt.rgba(1, 1, 1, 0.04)
        border.width: 0.5
        border.color: root.selected ? Colors.withAlpha(root.chip.color, 0.5) : Qt.rgba(1, 1, 1, 0.08)
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 3
            Rectangle {
                implicitWidth: 5
                implicitHeight: 5
                radius: 2.5
                color: root.chip.color
            }
            Text {
                objectName: "chipText"
                text: root.chip.text
                font.pointSize: LiquidGlassTypography.size(9)
                font.weight: root.selected ? Font.Bold : Font.Medium
                color: root.selected ? root.chip.color : SystemColors.secondaryLabel
            }
        }
    }
}
