import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "Colors.js" as Colors

// A thin sparkline of values (oldest first) for small card corners, scaled so the largest
// value touches the top and the smallest the bottom. No fill, no animation; values that
// leave the line where it was paint nothing.
PolylineChart {
    id: root
    property list<real> values
    property color accent: DashboardPalette.accent

    implicitWidth: 60
    implicitHeight: 20

    points: DesignGeometry.miniTrendPoints(values, width, height)
    color: Colors.withAlpha(accent, 0.85)
    lineWidth: 1.25
}
