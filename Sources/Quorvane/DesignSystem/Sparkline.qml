import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A line through recent values already scaled to 0…1 (oldest first), across the whole space
// offered: 1 at the top edge, 0 at the bottom. Nothing is drawn for fewer than 2 values.
// A sample that leaves the line where it was (an idle network's zeros) repaints nothing.
PolylineChart {
    id: root
    property list<real> values
    property color tint: DashboardPalette.accent

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 100
    implicitHeight: 24

    points: DesignGeometry.sparklinePoints(values, width, height)
    color: tint
    lineWidth: 1.5
}
