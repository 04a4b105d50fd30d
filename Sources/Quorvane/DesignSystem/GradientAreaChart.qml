import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "Colors.js" as Colors

// A history of values (oldest first) as a line over a gradient-filled area, scaled between its
// own minimum and maximum. With `animateOnAppear` it draws itself in from the left (smooth
// spring) when it comes on screen and, unless `drawsInOnChange` is off, again whenever the
// values change. The values are `chartData` because every QML item already has a `data`
// property (its children).
Canvas {
    id: root
    property list<real> chartData
    property color accent: DashboardPalette.accent
    property bool animateOnAppear: true
    /// False for periodic samples: a draw-in after every sample would repaint the chart in
    /// every frame for most of the time a page is open; a new sample is then drawn once.
    property bool drawsInOnChange: true
    property real drawProgress: 0

    property string drawnData: ""

    Layout.fillWidth: true
    implicitWidth: 200
    implicitHeight: 72

    function startDraw() {
        drawIn.stop()
        if (animateOnAppear) {
            drawProgress = 0
            drawIn.start()
        } else {
            drawProgress = 1
        }
    }

    NumberAnimation {
        id: drawIn
        target: root
        property: "drawProgress"
        from: 0
        to: 1
        duration: LiquidGlass.smoothDuration
        easing: LiquidGlass.springSmooth
    }

    Component.onCompleted: {
        drawnData = JSON.stringify(chartData)
        startDraw()
    }
    onChartDataChanged: {
        // Only a change of the values restarts the draw-in, not a new array of the same values.
        const text = JSON.stringify(chartData)
        if (text === drawnData)
            return
        drawnData = text
        if (drawsInOnChange || drawIn.running)
            startDraw()
        requestPaint()
    }
    onDrawProgressChanged: requestPaint()
    onAccentChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const all = DesignGeometry.gradientAreaChartPoints(chartData, width, height)
        if (all.length < 2)
            return
        const points = DesignGeometry.trimmed(all, drawProgress)
        if (points.length < 2)
            return
        const area = DesignGeometry.areaUnder(points, height)
        const gradient = ctx.createLinearGradient(0, 0, 0, height)
        gradient.addColorStop(0, Colors.withAlpha(accent, 0.45))
        gradient.addColorStop(1, Colors.withAlpha(accent, 0))
        ctx.fillStyle = gradient
        ctx.beginPath()
        ctx.moveTo(area[0].x, area[0].y)
        for (let i = 1; i < area.length; ++i)
            ctx.lineTo(area[i].x, area[i].y)
        ctx.closePath()
        ctx.fill()

        ctx.strokeStyle = accent
        ctx.lineWidth = 1.5
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        ctx.beginPath()
        ctx.moveTo(points[0].x, points[0].y)
        for (let j = 1; j < points.length; ++j)
            ctx.lineTo(points[j].x, points[j].y)
        ctx.stroke()
    }
}
