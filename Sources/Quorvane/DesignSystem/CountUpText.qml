import QtQuick
import Zelvix.DesignSystem

// A number shown through the caller's `format` function. It moves to each new `to` inside a
// smooth spring; the text is replaced by the formatted target, with no numbers in between.
Text {
    id: root
    property real from: 0
    property real to: 0
    property var format: function (number) { return String(number) }
    property real display: from

    text: format(display)  // qmllint disable type
    color: SystemColors.primaryLabel
    font.pointSize: LiquidGlassTypography.size(12.5)
    font.weight: Font.DemiBold

    Component.onCompleted: display = to
    onToChanged: display = to
}
