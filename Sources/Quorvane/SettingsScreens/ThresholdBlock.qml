import QtQuick
import QtQuick.Controls.Basic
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
    Slider {
        id: slider
        objectName: root.objectName.length > 0 ? root.objectName + "Slider" : ""
        width: parent.width
        from: root.from
        to: root.to
        stepSize: root.stepSize
        snapMode: Slider.SnapAlways
        value: root.value
        padding: 0
        implicitHeight: 18
        onMoved: root.moved(value)

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: Qt.rgba(1, 1, 1, 0.14)
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: DashboardPalette.accent
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 16
            height: 16
            radius: 8
            color: slider.pressed ? "#e6e6ea" : "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.25)
        }
    }
}
