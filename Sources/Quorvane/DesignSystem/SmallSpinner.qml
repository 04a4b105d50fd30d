import QtQuick
import Zelvix.DesignSystem

// The platform's small indeterminate progress indicator: an open ring turning for as long
// as it is shown.
Item {
    id: root
    property color color: SystemColors.secondaryLabel
    implicitWidth: 16
    implicitHeight: 16

    Canvas {
        id: ring
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = Math.min(width, height) / 2 - 1.5
            ctx.lineWidth = 2
            ctx.lineCap = "round"
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, Math.PI * 1.5, false)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            // Only while it can be seen: shown, in a window on screen.
            running: root.visible && root.Window.visibility !== Window.Hidden
        }
    }
    onColorChanged: ring.requestPaint()
}
