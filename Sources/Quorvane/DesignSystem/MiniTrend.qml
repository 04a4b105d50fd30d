import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "Colors.js" as Colors

// A thin sparkline of values (oldest first) for small card corners, scaled so the largest
// value touches the top and the smallest the bottom. No fill, no animation.
Canvas {
    id: root
    property var values: []
    property color accent: DashboardPalette.accent

    implicitWidth: 60
    implicitHeight: 20

    onValuesChanged: requestPaint()
    onAccentChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const points = DesignGeometry.miniTrendPoints(values, width, height)
        if (points.length < 2)
            return
        ctx.strokeStyle = Colors.withAlpha(accent, 0.85)
        ctx.lineWidth = 1.25
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        ctx.beginPath()
        ctx.moveTo(points[0].x, points[0].y)
        for (let i = 1; i < points.length; ++i)
            ctx.lineTo(points[i].x, points[i].y)
        ctx.stroke()
    }
}
