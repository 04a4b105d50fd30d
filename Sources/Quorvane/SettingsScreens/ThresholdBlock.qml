import QtQuick
import Zelvix.DesignSystem

// A threshold label over a slider, as wide as its parent. The label is given filled in; the
// slider shows `value` (its knob at an end when the value lies outside the range) and reports
// every position it passes through while dragged.
Column {
    id: root
    property string label
    property real value
    property real from
    property real to
    property real stepSize: 1
    property alias slider: slider
    signal moved(real value)

    width: parent ? parent.width : implicitWidth
    spacing: 4

    ScreenText {
        width: parent.width
        text: root.label
        points: 11.5
        color: SystemColors.secondaryLabel
    }
    AccentSlider {
        id: slider
        objectName: root.objectName.length > 0 ? root.objectName + "Slider" : ""
        width: parent.width
        from: root.from
        to: root.to
        stepSize: root.stepSize
        value: root.value
        onMoved: root.moved(value)
    }
}
