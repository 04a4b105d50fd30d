import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A line through recent values already scaled to 0…1 (oldest first), across the whole space
// offered: 1 at the top edge, 0 at the bottom. Nothing is drawn for fewer than 2 values.
Canvas {
    id: root
    property var values: []
    property color tint: DashboardPalette.accent

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 100
    implicitHeight: 24

    // The line as it would be drawn now, and as it was drawn last: a sample that leaves the
    // line where it was (an idle network's zeros) repaints nothing.
    readonly property var points: DesignGeometry.sparklinePoints(values, width, height)
    property var drawnPoints: []

    onPointsChanged: if (!DesignGeometry.samePoints(points, drawnPoints)) requestPaint()
    onTintChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        drawnPoints = points
        if (points.length < 2)
            return
        ctx.strokeStyle = tint
        ctx.lineWidth = 1.5
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        ctx.beginPath()
        ctx.moveTo(points[0].x, points[0].y)
        for (let i = 1; i < points.length; ++i)
            ctx.lineTo(points[i].x, points[i].y)
        ctx.stroke()
    }
}
