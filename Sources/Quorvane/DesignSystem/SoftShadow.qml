import QtQuick

// A soft drop shadow of a rounded rectangle, drawn around `target` (which it does not cover:
// the shape itself is cut out, so translucent surfaces above it are not darkened twice).
// Painted with the 2D canvas, so it needs no graphics effects and works with every renderer.
Canvas {
    id: root
    property Item target
    property real cornerRadius: 0
    property real blur: 10
    property real offsetX: 0
    property real offsetY: 0
    property color color: Qt.rgba(0, 0, 0, 0.3)

    readonly property real margin: blur + Math.max(Math.abs(offsetX), Math.abs(offsetY)) + 2

    x: target ? target.x - margin : 0
    y: target ? target.y - margin : 0
    width: target ? target.width + 2 * margin : 0
    height: target ? target.height + 2 * margin : 0

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onColorChanged: requestPaint()
    onCornerRadiusChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const w = width - 2 * margin
        const h = height - 2 * margin
        if (w <= 0 || h <= 0 || color.a <= 0)
            return
        const r = Math.min(cornerRadius, w / 2, h / 2)
        ctx.save()
        ctx.shadowColor = color
        ctx.shadowBlur = blur
        ctx.shadowOffsetX = offsetX
        ctx.shadowOffsetY = offsetY
        ctx.fillStyle = Qt.rgba(0, 0, 0, color.a)
        ctx.beginPath()
        ctx.roundedRect(margin, margin, w, h, r, r)
        ctx.fill()
        ctx.restore()
        ctx.globalCompositeOperation = "destination-out"
        ctx.fillStyle = "black"
        ctx.beginPath()
        ctx.roundedRect(margin, margin, w, h, r, r)
        ctx.fill()
    }
}
