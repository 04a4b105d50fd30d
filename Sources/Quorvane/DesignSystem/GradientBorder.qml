import QtQuick

// An inner border of a rounded rectangle (stroked inside the edge, inset by half the line
// width) painted with a top-to-bottom gradient whose stops are spread evenly.
Canvas {
    id: root
    property real radius: 0
    property real lineWidth: 1
    property list<color> stops

    onRadiusChanged: requestPaint()
    onLineWidthChanged: requestPaint()
    onStopsChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (width <= lineWidth || height <= lineWidth || stops.length === 0)
            return
        const gradient = ctx.createLinearGradient(width / 2, 0, width / 2, height)
        for (let i = 0; i < stops.length; ++i)
            gradient.addColorStop(stops.length === 1 ? 0 : i / (stops.length - 1), stops[i])
        const inset = lineWidth / 2
        const r = Math.max(0, radius - inset)
        ctx.strokeStyle = gradient
        ctx.lineWidth = lineWidth
        ctx.beginPath()
        ctx.roundedRect(inset, inset, width - lineWidth, height - lineWidth, r, r)
        ctx.stroke()
    }
}
