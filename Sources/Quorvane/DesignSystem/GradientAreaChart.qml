import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A history of values (oldest first) as a line over a gradient-filled area, scaled between its
// own minimum and maximum. With `animateOnAppear` it draws itself in from the left (smooth
// spring) when it comes on screen and, unless `drawsInOnChange` is off, again whenever the
// values change. The values are `chartData` because every QML item already has a `data`
// property (its children). Drawn by `AreaChart` on a thread of the shared pool as the frame
// is synchronised: a canvas paints in the frame's polish, which asks for one more frame drawn
// with nothing changed, and its fills are cut into pieces for the pool; values that leave
// the line where it was paint nothing.
AreaChart {
    id: root
    property list<real> chartData
    property bool animateOnAppear: true
    /// False for periodic samples: a draw-in after every sample would repaint the chart in
    /// every frame for most of the time a page is open; a new sample is then drawn once.
    property bool drawsInOnChange: true
    property real drawProgress: 0

    property string drawnData: ""

    Layout.fillWidth: true
    implicitWidth: 200
    implicitHeight: 72
    accent: DashboardPalette.accent
    // Scrolled out of the page's view, a new sample is painted once it is back in view.
    held: !place.inView
    points: DesignGeometry.trimmed(DesignGeometry.gradientAreaChartPoints(chartData, width, height), drawProgress)

    function startDraw() {
        drawIn.stop()
        if (animateOnAppear) {
            drawProgress = 0
            drawIn.start()
        } else {
            drawProgress = 1
        }
    }

    ScrollPlace {
        id: place
        target: root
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
    }
}
