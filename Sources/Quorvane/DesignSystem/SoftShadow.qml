import QtQuick
import Zelvix.DesignSystem

// A soft drop shadow of a rounded rectangle, drawn around `target` (which it does not cover:
// the shape itself is cut out, so translucent surfaces above it are not darkened twice).
// Painted into an image by `SoftShadowPainter`, so it needs no graphics effects, works with
// every renderer and costs little to paint whatever its blur.
SoftShadowPainter {
    id: root
    property Item target

    readonly property real margin: blur + Math.max(Math.abs(offsetX), Math.abs(offsetY)) + 2

    inset: margin
    blur: 10
    color: Qt.rgba(0, 0, 0, 0.3)
    x: target ? target.x - margin : 0
    y: target ? target.y - margin : 0
    width: target ? target.width + 2 * margin : 0
    height: target ? target.height + 2 * margin : 0
}
