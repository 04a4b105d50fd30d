import QtQuick
import QtQuick.Controls.Basic
import Zelvix.DesignSystem

// The settings' slider: a thin track filled in the accent colour up to a white knob. It
// snaps to its steps and keeps its knob at an end for a value outside its range.
Slider {
    id: slider
    snapMode: Slider.SnapAlways
    padding: 0
    implicitHeight: 18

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
